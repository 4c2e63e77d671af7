#pragma once

#include <functional>

// What the main window does to the test's own windows: hide them while it is minimised, bring
// them back, and unload them at quit so they save their places. Empty functions do nothing.
struct MainWindowTestWindows {
    std::function<void()> minimise;
    std::function<void()> restore;
    std::function<void()> unload;
};
