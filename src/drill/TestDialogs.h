#pragma once

#include <functional>

#include "program/ModalWindow.h"

class EndMenuModel;

// The modal windows a test opens; the program fills them with its Qt windows, tests with scripts.
struct TestDialogs {
    // SetTestOption: leaves LoadStatus 1 and the test settings on Start, or LoadStatus 0.
    std::function<void()> settings;
    ModalWindow<EndMenuModel> endMenu;
    // The review list of the pass just finished.
    std::function<void()> reviewList;
};
