#pragma once

#include <QString>
#include <QStringList>

struct ProgramState;
class UiHost;

// frmPlayer's logic: the roster shown in List1, its selection, the buttons that need a
// selection, and whether the window has closed. One method per event of the window.
class StudentWindowModel {
  public:
    StudentWindowModel(ProgramState& state, UiHost& host, QString rosterPath);

    // Window load: reads the roster and selects the first entry equal to the current student.
    // A roster that is there but cannot be read is reported once and then left alone.
    void load();
    // List1: a row chosen by click or keys; a row outside the list is ignored.
    void listClicked(int row);
    void listDoubleClicked(int row);
    // List1 lost its selection (Ctrl+click): the chosen row stays chosen, so the window shows
    // it again and 削除 and OK act on the row the learner sees.
    void listSelectionCleared();
    void registerClicked();  // Command1(0)
    void deleteClicked();    // Command1(1)
    void okClicked();        // Command1(2), Enter
    void cancelClicked();    // Command1(3), Esc, the close box

    const QStringList& names() const { return names_; }
    int selectedRow() const { return selected_; }             // -1: nothing selected
    bool registerEnabled() const { return rosterReadable_; }  // Command1(0)
    bool deleteEnabled() const { return choiceEnabled_; }
    bool okEnabled() const { return choiceEnabled_; }
    bool closed() const { return closed_; }
    // Closed by choosing a student rather than by cancelling.
    bool accepted() const { return accepted_; }

  private:
    bool hasSelection() const { return selected_ >= 0 && selected_ < names_.size(); }
    void saveRoster();

    ProgramState& state_;
    UiHost& host_;
    QString rosterPath_;
    QStringList names_;
    int selected_ = -1;
    bool choiceEnabled_ = false;  // Command1(1) and Command1(2) need a chosen entry
    // Writing a roster that could not be read would drop every name it holds.
    bool rosterReadable_ = true;
    bool closed_ = false;
    bool accepted_ = false;
};
