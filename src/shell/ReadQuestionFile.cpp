#include "shell/ReadQuestionFile.h"

#include "questionbank/FiveChoiceReader.h"
#include "questionbank/NativeReader.h"
#include "records/ScoreFile.h"
#include "program/ProgramState.h"
#include "program/UiHost.h"

#include <QFile>

namespace {

// Far beyond the largest real question file; refusing it keeps a mistaken pick from eating memory.
constexpr qint64 kMaxQuestionFileBytes = 256LL * 1024 * 1024;

bool isFiveChoicePath(const QString& path) { return path.right(3).toLower() == u"5tq"; }

ReadOutcome readFile(ProgramState& state) {
    QFile file(state.QuestionSet.FilePath);
    if (!file.open(QIODevice::ReadOnly))
        return ReadOutcome::failure(QStringLiteral("ファイルを開けません: %1 — %2")
                                        .arg(state.QuestionSet.FilePath, file.errorString()));
    if (file.size() > kMaxQuestionFileBytes)
        return ReadOutcome::failure(
            QStringLiteral("ファイルが大きすぎます: %1 バイト").arg(file.size()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadOutcome::failure(QStringLiteral("ファイルを読めません: %1 — %2")
                                        .arg(state.QuestionSet.FilePath, file.errorString()));
    file.close();
    if (isFiveChoicePath(state.QuestionSet.FilePath))
        return ReadFiveChoiceQuestionFile(bytes, state.QuestionSet, state.Questions);
    return ReadNativeQuestionFile(bytes, state.QuestionSet, state.Questions);
}

}  // namespace

void ReadQuestionFile(ProgramState& state, UiHost& host) {
    host.setBusy(true);
    ResetForLoad(state.QuestionSet);
    const ReadOutcome outcome = readFile(state);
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
