#include "ui/AfterPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

class WorkEvent final : public QEvent
{
public:
    explicit WorkEvent(std::function<void()> work) : QEvent(type()), work(std::move(work)) {}

    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    std::function<void()> work;
};

class Runner final : public QObject
{
public:
    using QObject::QObject;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == WorkEvent::type())
            static_cast<WorkEvent *>(event)->work();
    }
};

QObject *runner()
{
    static QPointer<Runner> made;
    if (!made)
        made = new Runner(QCoreApplication::instance());
    return made;
}

} // namespace

// Qt posts a window's paint request at low priority; posted events go in order of priority,
// so work posted below it comes after, even when it was posted first.
void afterPendingPaints(std::function<void()> work)
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::postEvent(runner(), new WorkEvent(std::move(work)), Qt::LowEventPriority - 1);
}
