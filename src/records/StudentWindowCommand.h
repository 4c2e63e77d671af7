#pragma once

#include "program/ModalWindow.h"

struct ProgramState;
class StudentWindowModel;
class UiHost;

// The menu command: opens the student window on the roster beside the program (or in the
// per-user data folder) and runs it until it closes.
void ShowStudentWindow(ProgramState& state, UiHost& host,
                       const ModalWindow<StudentWindowModel>& window);
