#include "shell/ReadQuestionFile.h"

#include <QFile>

#include "program/ProgramState.h"
#include "program/UiHost.h"
#include "questionbank/FiveChoiceReader.h"
#include "questionbank/NativeReader.h"
#include "records/ScoreFile.h"

namespace {

// Far beyond the largest real question file; refusing it keeps a mistaken pick from eating memory.
constexpr qint64 kMaxQuestionFileBytes = 256LL * 1024 * 1024;

bool isFiveChoicePath(const QString& path) { return path.right(3).toLower() == u"5tq"; }

}  // namespace

ReadOutcome ReadQuestionFileContents(QuestionSet& set, Questions& questions) {
    QFile file(set.FilePath);
    if (!file.open(QIODevice::ReadOnly))
        return ReadOutcome::failure(
            QStringLiteral("ファイルを開けません: %1 — %2").arg(set.FilePath, file.errorString()));
    if (file.size() > kMaxQuestionFileBytes)
        return ReadOutcome::failure(
            QStringLiteral("ファイルが大きすぎます: %1 バイト").arg(file.size()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadOutcome::failure(
            QStringLiteral("ファイルを読めません: %1 — %2").arg(set.FilePath, file.errorString()));
    file.close();
    if (isFiveChoicePath(set.FilePath)) return ReadFiveChoiceQuestionFile(bytes, set, questions);
    return ReadNativeQuestionFile(bytes, set, questions);
}

void ReadQuestionFile(ProgramState& state, UiHost& host) {
    host.setBusy(true);
    ResetForLoad(state.QuestionSet);
    const ReadOutcome outcome = ReadQuestionFileContents(state.QuestionSet, state.Questions);
    if (!outcome.ok()) {
        host.setBusy(false);
        state.LoadStatus = 0;
        if (outcome.kind == ReadOutcome::Kind::Refused) host.messageBox({outcome.message});
        return;
    }
    state.SetLoaded = true;
    ReadScores(state, host);
    state.LoadStatus = 1;
    host.setBusy(false);
}
