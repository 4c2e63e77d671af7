/*
 * Moves and sizes a window from a stored place. On the first show, move or resize after showing in
 * which the frame geometry differs from the inner geometry, it records those margins and shrinks
 * the window once, so that its outer size matches the stored one.
 */
#include "program/QtOuterSize.h"

#include <QWidget>

#include "program/QtPlacement.h"

void QtOuterSize::apply(QWidget& window, const WindowPlace& stored) {
    const QRect place = placeOnScreen(stored);
    window.move(place.topLeft());
    outer_ = place.size();
    window.resize(outer_);
}

void QtOuterSize::shown(QWidget& window) {
    shown_ = true;
    fit(window);
}

void QtOuterSize::changed(QWidget& window) {
    if (shown_) fit(window);
}

void QtOuterSize::fit(QWidget& window) {
    if (fitted_) return;
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Empty margins mean the window manager hasn't framed the window yet; the next move or resize
    // tries again.
    if (frame.isNull()) return;
    fitted_ = true;
    frame_ = frame;
    // A stored 800x600 with a frame of 4, 30, 4, 4 resizes the inner window to 792x566.
    window.resize(outer_.shrunkBy(frame_));
}
