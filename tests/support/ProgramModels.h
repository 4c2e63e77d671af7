#pragma once

#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "shell/MainWindowModel.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"
#include "views/AnswerWindowModel.h"

// The program's models joined as main.cpp joins them, on the scripted host and a settings store
// of their own.
struct ProgramModels {
    ProgramState state;
    FakeUiHost host;
    RecordingSettingsStore settings;
    AnswerWindowModel answer{state, host};
    TestDriver driver{state, host, answer};
    MainWindowModel model{state, host, settings, driver};
};
