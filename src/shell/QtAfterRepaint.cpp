/*
 * Runs a callable later on the event loop of a context object's thread. Each call makes a one-shot
 * receiver that is a child of the context, and posts it a custom event at low priority. The
 * receiver runs the work once and then schedules its own deletion.
 */
#include "shell/QtAfterRepaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

class WorkEvent : public QEvent {
  public:
    explicit WorkEvent(std::function<void()> work) : QEvent(type()), work_(std::move(work)) {}
    static Type type() {
        // The event type is registered once, on first use, and shared by every WorkEvent, so the
        // receiver can tell its own events from all others.
        static const Type registered = static_cast<Type>(QEvent::registerEventType());
        return registered;
    }
    void run() const { work_(); }

  private:
    std::function<void()> work_;
};

// Receives one posted work and goes with it; deleted with its context if that goes first.
class WorkReceiver : public QObject {
  public:
    using QObject::QObject;
    bool event(QEvent* event) override {
        if (event->type() != WorkEvent::type()) return QObject::event(event);
        static_cast<WorkEvent*>(event)->run();
        deleteLater();
        return true;
    }
};

}  // namespace

void RunAfterRepaint(QObject* context, const std::function<void()>& work) {
    QCoreApplication::postEvent(new WorkReceiver(context), new WorkEvent(work),
                                Qt::LowEventPriority);
}
