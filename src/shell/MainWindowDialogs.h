#pragma once

#include "program/ModalWindow.h"

class AboutBoxModel;
class QuestionListModel;
class StudentWindowModel;

// The modal windows the main window's menus open.
struct MainWindowDialogs {
    ModalWindow<StudentWindowModel> student;
    ModalWindow<AboutBoxModel> about;
    // Both question lists: the all-questions list here, the review list from the end menu.
    ModalWindow<QuestionListModel> questionList;
};
