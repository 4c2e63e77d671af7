#pragma once

#include <QMargins>
#include <QSize>

#include "program/WindowPlace.h"

class QWidget;

// A window whose stored size is its outer size. Until the window manager has framed it (on X11
// some time after the first showing) the stored size stands for the inner one; once the frame
// is known it is taken off, once.
class QtOuterSize {
  public:
    // Puts the window at its stored place, kept on the screen.
    void apply(QWidget& window, const WindowPlace& stored);
    // From the window's show event, and from its move and resize events.
    void shown(QWidget& window);
    void changed(QWidget& window);

    bool isShown() const { return shown_; }
    // Known once the window has been framed; empty before.
    const QMargins& frame() const { return frame_; }

  private:
    void fit(QWidget& window);

    QSize outer_;  // as stored, in pixels
    QMargins frame_;
    bool shown_ = false;
    bool fitted_ = false;
};
