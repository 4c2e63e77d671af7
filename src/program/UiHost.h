#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString text;
    QString title = QStringLiteral("Mnemora Win");
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    bool secondButtonDefault = false;  // "No" as the default of a Yes/No box
};

struct FileFilter {
    QString description;
    QString patterns;  // "*.mnr;*.5tq"
};

// Everything the program's logic asks of the platform. The program gives the Qt
// implementation; tests give a fake that records calls and answers from a script.
class UiHost {
  public:
    virtual ~UiHost() = default;

    virtual MessageAnswer messageBox(const MessageRequest& request) = 0;
    // nullopt when the learner cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& initial) = 0;
    // The chosen file's full path, or "" when cancelled.
    virtual QString askOpenFileName(const QList<FileFilter>& filters,
                                    const QString& initialFolder) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void playSound(const QString& path) = 0;
    // Hands a web address or a local file (with its fragment kept apart) to the desktop.
    virtual void shellOpen(const QUrl& target) = 0;
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Full path of a program found on the PATH, or "".
    virtual QString findProgram(const QString& name) = 0;
    virtual QDateTime now() = 0;
    // Milliseconds on a clock that never jumps, for short intervals such as the key guard.
    virtual qint64 monotonicMs() = 0;
    // Uniform in [0, 1).
    virtual double random() = 0;
    virtual QString currentFolder() = 0;
    virtual void setCurrentFolder(const QString& folder) = 0;
};
