#pragma once

#include <QString>

struct ProgramState;
class UiHost;

// Makes `name` the current student: the previous student's pending statistics are written
// first, then the new student's statistics of the loaded file are read. Returns false, leaving
// the previous student current and the statistics unchanged, when they could not be written
// (WriteScores has then told the user why); switching anyway would lose them.
bool ChangeStudent(ProgramState& state, UiHost& host, const QString& name);
