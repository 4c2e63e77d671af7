/*
 * Switches the current student, saving pending scores first and refusing the switch if that save
 * fails.
 */
#include "records/ChangeStudent.h"

#include "program/ProgramState.h"
#include "records/ScoreFile.h"

bool ChangeStudent(ProgramState& state, UiHost& host, const QString& name) {
    if (name == state.CurrentStudent) return true;
    // Without a loaded set there is no score file to write, so dirty scores are not saved then.
    if (state.ScoresDirty && state.SetLoaded && !WriteScores(state, host)) return false;
    state.CurrentStudent = name;
    if (state.SetLoaded) ReadScores(state, host);
    return true;
}
