/*
 * Fills the dialog table with openers bound to owner. The student and about windows are built
 * afresh on the stack for each call and run modally; the question-list and progress openers come
 * from their window classes.
 */
#include "shell/QtMainWindowDialogs.h"

#include "info/AboutBoxWindow.h"
#include "lists/QuestionListWindow.h"
#include "progress/StudyProgressWindow.h"
#include "records/StudentWindow.h"

MainWindowDialogs qtMainWindowDialogs(QWidget* owner) {
    MainWindowDialogs dialogs;
    dialogs.student = [owner](StudentWindowModel& model) { StudentWindow(model, owner).exec(); };
    dialogs.about = [owner](AboutBoxModel& model) { AboutBoxWindow(model, owner).exec(); };
    dialogs.questionList = QuestionListWindow::modal(owner);
    dialogs.studyProgress = StudyProgressWindow::opener(owner);
    return dialogs;
}
