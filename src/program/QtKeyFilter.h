#pragma once

#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

// Lets a window refuse key presses before they reach any of its controls: `accepts` sees each
// press, the control it is for and whether it repeats a held key (see HeldKey), and false
// swallows it. Covers the window and the controls it holds when called; call it after the
// window's own event filters, so that it runs before them.
void filterKeys(QWidget* window,
                std::function<bool(const QObject& to, const QKeyEvent&, bool held)> accepts);

// Return, Enter, Space and Esc: the keys that press a dialog's buttons.
bool pressesButton(const QKeyEvent& key);
