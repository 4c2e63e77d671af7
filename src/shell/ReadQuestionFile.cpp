/*
 * Loads a question file. The contents step opens the file by its native path and hands the bytes
 * to the five-choice reader or the native reader according to the extension. ReadQuestionFile
 * wraps that step with the busy cursor, the reset of the set, the score loading and LoadStatus.
 */
#include "shell/ReadQuestionFile.h"

#include <QFile>

#include "program/ProgramState.h"
#include "program/RegularFile.h"
#include "program/UiHost.h"
#include "questionbank/FiveChoiceReader.h"
#include "questionbank/NativeReader.h"
#include "records/ScoreFile.h"

namespace {

// Compares the last three characters without case, so "set.5TQ" picks the five-choice reader and
// any other path gets the native one.
bool isFiveChoicePath(const QString& path) { return path.right(3).toLower() == u"5tq"; }

}  // namespace

ReadOutcome ReadQuestionFileContents(QuestionSet& set, Questions& questions) {
    return ReadQuestionFileContents(set, questions, QFile::encodeName(set.FilePath));
}

ReadOutcome ReadQuestionFileContents(QuestionSet& set, Questions& questions,
                                     const QByteArray& nativePath) {
    const RegularFile file = RegularFile::load(nativePath);
    if (!file.ok())
        return ReadOutcome::failure(
                   QStringLiteral("ファイルを開けません: %1 — %2").arg(set.FilePath, file.reason))
            .toldOnTerminalAs(QStringLiteral("ファイルを開けません: %1").arg(file.reason));
    if (isFiveChoicePath(set.FilePath))
        return ReadFiveChoiceQuestionFile(file.bytes, set, questions);
    return ReadNativeQuestionFile(file.bytes, set, questions);
}

void ReadQuestionFile(ProgramState& state, UiHost& host) {
    host.setBusy(true);
    ResetForLoad(state.QuestionSet);
    const ReadOutcome outcome = ReadQuestionFileContents(state.QuestionSet, state.Questions);
    if (!outcome.ok()) {
        host.setBusy(false);
        state.LoadStatus = 0;
        // Only a refused read shows a message; other failures end quietly with LoadStatus 0.
        if (outcome.kind == ReadOutcome::Kind::Refused) host.messageBox({outcome.message});
        return;
    }
    state.SetLoaded = true;
    // Scores are read only after SetLoaded is set, and LoadStatus turns 1 only after that.
    ReadScores(state, host);
    state.LoadStatus = 1;
    host.setBusy(false);
}
