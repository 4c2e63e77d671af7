#pragma once

#include "program/ModalWindow.h"

class AboutBoxModel;
class StudentWindowModel;

// The modal windows the main window's menus open.
struct MainWindowDialogs {
    ModalWindow<StudentWindowModel> student;
    ModalWindow<AboutBoxModel> about;
};
