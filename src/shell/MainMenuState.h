#pragma once

struct ProgramState;

// Which menu entries are enabled; the rest are always enabled. Derived from the program
// state, so the menus can never disagree with whether a file is open or a test runs.
struct MainMenuState {
    bool ReadStart = true;
    bool Start = false;
    bool Read = true;
    bool Quit = false;
    bool Markin = true;
    bool ShowAllQList = false;
    bool ShowProgress = false;

    static MainMenuState of(const ProgramState& state);
};
