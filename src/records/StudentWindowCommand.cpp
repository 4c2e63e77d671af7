/*
 * Opens the student window: builds its model on the roster path, loads the roster before the
 * window shows, then runs it modally.
 */
#include "records/StudentWindowCommand.h"

#include "program/ProgramState.h"
#include "records/RosterLocation.h"
#include "records/StudentWindowModel.h"

void ShowStudentWindow(ProgramState& state, UiHost& host,
                       const ModalWindow<StudentWindowModel>& window) {
    StudentWindowModel model(state, host, RosterFilePath(state.ProgramFolder));
    model.load();
    runModal(window, model);
}
