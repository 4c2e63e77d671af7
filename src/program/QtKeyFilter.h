#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window refuse key presses before they reach any of its controls: `accepts` sees each
// press and whether it repeats a held key (see HeldKey), and false swallows it. Covers the
// window and the controls it holds when called.
void filterKeys(QWidget* window, std::function<bool(const QKeyEvent&, bool held)> accepts);

// Return, Enter, Space and Esc: the keys that press a dialog's buttons.
bool pressesButton(const QKeyEvent& key);
