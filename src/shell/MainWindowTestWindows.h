#pragma once

#include <functional>

// What the main window does to the test's own windows: hide them while it is minimised, bring
// them back, and unload them at quit so they save their places; the on-screen keyboard goes at
// quit without saving its place. Empty functions do nothing.
struct MainWindowTestWindows {
    std::function<void()> minimise;
    std::function<void()> restore;
    std::function<void()> unload;
    std::function<void()> dropKeyboard;
};
