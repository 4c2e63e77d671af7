/*
 * Implements the scripted host. Each call is first recorded, then answered from the front of its
 * matching queue, or with a default when that queue is empty.
 */
#include "support/FakeUiHost.h"

MessageAnswer FakeUiHost::messageBox(const MessageRequest& request) {
    messages.push_back(request);
    if (onMessage) onMessage(request);
    // Without a scripted answer, a Yes/No box answers Yes and any other box answers Ok.
    if (messageAnswers.empty())
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    const MessageAnswer a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

std::optional<QString> FakeUiHost::inputBox(const QString& prompt, const QString&, const QString&) {
    inputPrompts.push_back(prompt);
    // Stays empty when no answer is queued, which callers see as a cancelled input box.
    std::optional<QString> answer;
    if (!inputAnswers.empty()) {
        answer = std::move(inputAnswers.front());
        inputAnswers.pop_front();
    }
    return answer;
}

QString FakeUiHost::askOpenFileName(const QList<FileFilter>& filters,
                                    const QString& initialFolder) {
    lastFilters = filters;
    openDialogFolders.push_back(initialFolder);
    if (openFileAnswers.empty()) return {};
    const QString a = openFileAnswers.front();
    openFileAnswers.pop_front();
    return a;
}

void FakeUiHost::setBusy(bool busy) {
    ++busyCalls;
    // Calls do not nest: true sets depth 1 and false sets 0, so tests see only what the last call
    // left, while busyCalls counts them all.
    busyDepth = busy ? 1 : 0;
}

bool FakeUiHost::startProgram(const QString& program, const QStringList& arguments) {
    started.push_back(QStringList{program} + arguments);
    return programsStart;
}

QString FakeUiHost::findProgram(const QString& name) {
    return programsOnPath.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
}

double FakeUiHost::random() {
    // With nothing scripted, every draw is 0.0.
    if (randomValues.empty()) return 0.0;
    const double v = randomValues.front();
    randomValues.pop_front();
    return v;
}
