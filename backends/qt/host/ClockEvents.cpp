#include "backends/qt/host/ClockEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace forms::host {

namespace {

class ClockTicker final : public EventLoop::Ticker {
public:
    ClockTicker(QObject& owner, std::function<void()> tick)
        : m_timer(new QTimer(&owner))
    {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, std::move(tick));
    }
    ~ClockTicker() override { delete m_timer; }
    void start(int milliseconds) override { m_timer->start(milliseconds); }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    QTimer* m_timer;
};

} // namespace

ClockEvents::ClockEvents(std::function<void()> wake)
    : m_wake(std::move(wake))
{
    // Every event of the program: a shown, hidden, moved or restacked widget
    // changes which control a point reaches, and any other event may run code
    // of the program that changes what no event tells (a widget's mask).
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

ClockEvents::~ClockEvents()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

std::unique_ptr<EventLoop::Ticker> ClockEvents::makeTicker(std::function<void()> tick)
{
    return std::make_unique<ClockTicker>(*this, std::move(tick));
}

bool ClockEvents::eventFilter(QObject* watched, QEvent* event)
{
    // The clocks' own timers are left out, those of every host's clock, and
    // so are the children a clock's timers join and leave it as: a timer
    // ended while its clock is being destroyed must not wake that clock.
    if (dynamic_cast<const ClockEvents*>(watched) || dynamic_cast<const ClockEvents*>(watched->parent()))
        return false;
    switch (event->type()) {
    // Drawing moves no window.
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater: break;
    default: m_wake(); break;
    }
    return false;
}

} // namespace forms::host
