/*
 * Derives which menu entries are enabled from whether a test is running and whether a file is
 * open.
 */
#include "shell/MainMenuState.h"

#include "program/ProgramState.h"

MainMenuState MainMenuState::of(const ProgramState& state) {
    MainMenuState m;
    const bool idle = !state.TestRunning;
    m.ReadStart = m.Read = m.Markin = idle;
    m.Start = idle && state.FileOpen;
    m.Quit = state.TestRunning;
    m.ShowAllQList = m.ShowProgress = state.FileOpen;
    return m;
}
