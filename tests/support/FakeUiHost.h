#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "program/UiHost.h"

// A scripted UiHost: records every call and answers from queues set up by the test.
class FakeUiHost : public UiHost {
  public:
    MessageAnswer messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& initial) override;
    QString askOpenFileName(const QList<FileFilter>& filters,
                            const QString& initialFolder) override;
    void setBusy(bool busy) override;
    void playSound(const QString& path) override { sounds.push_back(path); }
    void shellOpen(const QUrl& target) override { shellOpened.push_back(target); }
    bool startProgram(const QString& program, const QStringList& arguments) override;
    QString findProgram(const QString& name) override;
    QDateTime now() override { return clock; }
    qint64 monotonicMs() override { return monotonicClock; }
    double random() override;
    QString currentFolder() override { return folder; }
    void setCurrentFolder(const QString& f) override { folder = f; }

    // Scripts: answers are taken from the front; an empty queue answers Ok/Yes, cancel, "".
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> openFileAnswers;
    std::deque<double> randomValues;
    QStringList programsOnPath;  // names findProgram knows, found as "/usr/bin/<name>"
    bool programsStart = true;

    // Records.
    std::vector<MessageRequest> messages;
    std::vector<QString> inputPrompts;
    std::vector<QString> openDialogFolders;
    QList<FileFilter> lastFilters;
    std::vector<QString> sounds;
    std::vector<QUrl> shellOpened;
    std::vector<QStringList> started;  // program followed by its arguments
    int busyDepth = 0;
    int busyCalls = 0;

    QDateTime clock = QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0));
    // Starts far from zero so that a guard measured from "never" has long run out.
    qint64 monotonicClock = 1'000'000;
    QString folder = QStringLiteral("/tmp");

    // Called with each message box request before it is answered (to observe state at that moment).
    std::function<void(const MessageRequest&)> onMessage;
};
