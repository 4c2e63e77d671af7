#pragma once

#include "shell/MainWindowDialogs.h"

class QWidget;

// The main window's modal windows as Qt dialogs owned by `owner`.
MainWindowDialogs qtMainWindowDialogs(QWidget* owner);
