#include "shell/ReadQuestionFile.h"

#include "program/ProgramState.h"
#include "program/RegularFile.h"
#include "program/UiHost.h"
#include "questionbank/FiveChoiceReader.h"
#include "questionbank/NativeReader.h"
#include "records/ScoreFile.h"

namespace {

bool isFiveChoicePath(const QString& path) { return path.right(3).toLower() == u"5tq"; }

ReadOutcome readFile(ProgramState& state) {
    const RegularFile file = RegularFile::load(state.QuestionSet.FilePath);
    if (!file.ok())
        return ReadOutcome::failure(QStringLiteral("ファイルを開けません: %1 — %2")
                                        .arg(state.QuestionSet.FilePath, file.reason));
    const QByteArray& bytes = file.bytes;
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
