#include "shell/QtAfterRepaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

class WorkEvent : public QEvent {
  public:
    explicit WorkEvent(std::function<void()> work) : QEvent(type()), work_(std::move(work)) {}
    static Type type() {
        static const Type registered = static_cast<Type>(QEvent::registerEventType());
        return registered;
    }
    void run() const { work_(); }

  private:
    std::function<void()> work_;
};

// Receives the posted work; deleted with its context, and any work still queued with it.
class WorkReceiver : public QObject {
  public:
    using QObject::QObject;
    bool event(QEvent* event) override {
        if (event->type() != WorkEvent::type()) return QObject::event(event);
        static_cast<WorkEvent*>(event)->run();
        return true;
    }
};

}  // namespace

void RunAfterRepaint(QObject* context, const std::function<void()>& work) {
    auto* receiver = context->findChild<WorkReceiver*>(QString(), Qt::FindDirectChildrenOnly);
    if (!receiver) receiver = new WorkReceiver(context);
    QCoreApplication::postEvent(receiver, new WorkEvent(work), Qt::LowEventPriority);
}
