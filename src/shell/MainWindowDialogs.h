#pragma once

#include <functional>

#include "program/ModalWindow.h"

class AboutBoxModel;
class QuestionListModel;
class StudentWindowModel;
class StudyProgressModel;

// The windows the main window's menus open.
struct MainWindowDialogs {
    ModalWindow<StudentWindowModel> student;
    ModalWindow<AboutBoxModel> about;
    // Both question lists: the all-questions list here, the review list from the end menu.
    ModalWindow<QuestionListModel> questionList;
    // Not modal: shows the study-progress window on the model, or brings the open one forward.
    std::function<void(StudyProgressModel&)> studyProgress;
};
