#pragma once

struct ProgramState;
class UiHost;

// Reads the file named by QuestionSet.FilePath with the reader its extension picks,
// then the current student's statistics. Leaves LoadStatus 1 on success, 0 on failure
// (after at most one message box). Never writes any file.
void ReadQuestionFile(ProgramState& state, UiHost& host);
