/*
 * Holds the student window's roster, selection and closing state, and applies each window event to
 * them. It reads and writes the roster file and switches the current student through
 * ChangeStudent. The view calls load once, then one event method per user action, and reads the
 * accessors after each. A roster that cannot be read or saved is reported in a message box; while
 * it is unreadable, registering and deleting do nothing.
 */
#include "records/StudentWindowModel.h"

#include <utility>

#include "program/ProgramState.h"
#include "program/UiHost.h"
#include "records/ChangeStudent.h"
#include "records/RosterFile.h"
#include "records/StudentName.h"

StudentWindowModel::StudentWindowModel(ProgramState& state, UiHost& host, QString rosterPath)
    : state_(state), host_(host), rosterPath_(std::move(rosterPath)) {}

void StudentWindowModel::load() {
    const QString reason = LoadRosterFile(rosterPath_, names_);
    rosterReadable_ = reason.isEmpty();
    selected_ = -1;
    choiceEnabled_ = false;
    if (!rosterReadable_) {
        MessageRequest request;
        request.text = QStringLiteral(
                           "スチューデントの一覧を読み込めません。読み込めるようになるまで、"
                           "登録と削除はできません。\n%1\n(%2)")
                           .arg(rosterPath_, reason);
        request.icon = MessageIcon::Critical;
        host_.messageBox(request);
        return;
    }
    // indexOf gives -1 when the current student is not listed; listClicked ignores that, so
    // nothing is selected.
    listClicked(static_cast<int>(names_.indexOf(state_.CurrentStudent)));
}

void StudentWindowModel::listClicked(int row) {
    if (row < 0 || row >= names_.size()) return;
    selected_ = row;
    choiceEnabled_ = true;
}

void StudentWindowModel::listDoubleClicked(int row) {
    if (row < 0 || row >= names_.size()) return;
    listClicked(row);
    okClicked();
}

void StudentWindowModel::listSelectionCleared() {
    // While the held row is still inside the list it stays chosen; only a row outside the list is
    // reset.
    if (hasSelection()) return;
    selected_ = -1;
    choiceEnabled_ = false;
}

void StudentWindowModel::registerClicked() {
    if (!rosterReadable_) return;
    const std::optional<QString> answer =
        host_.inputBox(QStringLiteral("名前を入力してください。\r\n（全角１０文字以内）"),
                       QStringLiteral("新規登録"), QString());
    // A cancelled input box or an empty name adds nothing.
    if (!answer || answer->isEmpty()) return;
    // The name as the files will hold it, so the score file finds it again under this name.
    names_.append(storableStudentName(*answer));
    saveRoster();
}

void StudentWindowModel::deleteClicked() {
    if (!hasSelection() || !rosterReadable_) return;
    names_.removeAt(selected_);
    saveRoster();
    selected_ = -1;
    choiceEnabled_ = false;
    // After a deletion row 0 is chosen; on an emptied list listClicked(0) is ignored and nothing
    // stays chosen.
    listClicked(0);
}

void StudentWindowModel::okClicked() {
    if (!hasSelection()) return;
    // A refused switch keeps the window open, so the learner sees nothing happened.
    if (!ChangeStudent(state_, host_, names_[selected_])) return;
    closed_ = true;
    accepted_ = true;
}

// Cancel only marks the window closed; accepted_ stays false.
void StudentWindowModel::cancelClicked() { closed_ = true; }

void StudentWindowModel::saveRoster() {
    const QString reason = SaveRosterFile(rosterPath_, names_);
    if (reason.isEmpty()) return;
    MessageRequest request;
    request.text = QStringLiteral("スチューデントの一覧を保存できませんでした。\n%1\n(%2)")
                       .arg(rosterPath_, reason);
    request.icon = MessageIcon::Critical;
    host_.messageBox(request);
}
