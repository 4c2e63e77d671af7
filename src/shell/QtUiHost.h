/*
 * Declares the Qt form of UiHost. Dialogs take owner_ as their parent; it is held as a QPointer,
 * so an owner that has been destroyed reads back as null. sounds_ keeps one effect per file path
 * and owns them, and busy_ records whether this host's wait cursor is currently pushed.
 */
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <random>

#include "program/UiHost.h"

class QSoundEffect;
class QWidget;

// The platform as the running program reaches it: Qt dialogs, sounds, the desktop.
class QtUiHost : public UiHost {
  public:
    QtUiHost();
    ~QtUiHost() override;

    // The window that owns the dialogs (the main window once it exists).
    void setOwner(QWidget* owner) { owner_ = owner; }

    MessageAnswer messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& initial) override;
    QString askOpenFileName(const QList<FileFilter>& filters,
                            const QString& initialFolder) override;
    void setBusy(bool busy) override;
    void playSound(const QString& path) override;
    void shellOpen(const QUrl& target) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    QString findProgram(const QString& name) override;
    QDateTime now() override;
    qint64 monotonicMs() override;
    double random() override;
    QString currentFolder() override;
    void setCurrentFolder(const QString& folder) override;

  private:
    QPointer<QWidget> owner_;
    std::mt19937_64 random_;
    QElapsedTimer monotonic_;
    QHash<QString, QSoundEffect*> sounds_;
    // True while one wait cursor from setBusy sits on the override stack; messageBox reads it to
    // lift the cursor and restore it.
    bool busy_ = false;
};
