/*
 * Installs one KeyFilter on a window and on each child widget it holds at the time of the call.
 * The filter is parented to the window, so it is deleted with it. Each release is recorded in the
 * filter's HeldKey, and each press asks that HeldKey whether it repeats a held key before the
 * press goes to the accepts callback, which may swallow it.
 */
#include "program/QtKeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

#include "program/HeldKey.h"

namespace {

class KeyFilter : public QObject {
  public:
    KeyFilter(QObject* parent, std::function<bool(const QObject&, const QKeyEvent&, bool)> accepts)
        : QObject(parent), accepts_(std::move(accepts)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // One HeldKey is shared by the window and all its controls, so a release seen on one
            // control is compared with a press on another.
            heldKey_.released(key->key(), key->timestamp());
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool held = heldKey_.repeats(key->key(), key->timestamp(), key->isAutoRepeat());
            // Returning true consumes the press before the control or its later-installed filters
            // see it.
            if (!accepts_(*watched, *key, held)) return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(const QObject&, const QKeyEvent&, bool)> accepts_;
    HeldKey heldKey_;
};

}  // namespace

void filterKeys(QWidget* window,
                std::function<bool(const QObject&, const QKeyEvent&, bool)> accepts) {
    auto* filter = new KeyFilter(window, std::move(accepts));
    window->installEventFilter(filter);
    // Children created after this call are not covered.
    for (QWidget* control : window->findChildren<QWidget*>()) control->installEventFilter(filter);
}

bool pressesButton(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}
