#pragma once

#include <QByteArray>

#include "questionbank/ReadOutcome.h"

struct ProgramState;
struct QuestionSet;
class Questions;
class UiHost;

// The reader step alone: reads the file named by set.FilePath with the reader its extension
// picks (set.FileName must name it too). Shows nothing, reads no score file.
ReadOutcome ReadQuestionFileContents(QuestionSet& set, Questions& questions);
// The same, opening the file by `nativePath` (the file system's bytes, for a name that does
// not decode); set.FilePath still picks the reader.
ReadOutcome ReadQuestionFileContents(QuestionSet& set, Questions& questions,
                                     const QByteArray& nativePath);

// Reads the file named by QuestionSet.FilePath with the reader its extension picks,
// then the current student's statistics. Leaves LoadStatus 1 on success, 0 on failure
// (after at most one message box). Never writes any file.
void ReadQuestionFile(ProgramState& state, UiHost& host);
