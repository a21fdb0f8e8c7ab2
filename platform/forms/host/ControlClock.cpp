/*
 * Drives the timers of many controls from one shared QTimer per interval. add and timerSwitched
 * start the timer of an interval that some control has switched on; its timeout calls tick, which
 * calls the controls whose timer is on at that interval. stopIdle then stops the intervals no
 * longer in use, but only when no tick is running: m_depth counts the ticks in progress, including
 * those nested in a handler's event loop.
 */
#include "platform/forms/host/ControlClock.h"

#include "platform/forms/Runtime.h"
#include "platform/forms/host/HostedControl.h"
#include "platform/forms/host/PointerSource.h"

#include <algorithm>

namespace forms::host {

ControlClock::ControlClock(PointerSource& pointer)
    : m_pointer(pointer)
{
}

ControlClock::~ControlClock() = default;

bool ControlClock::isTicking() const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [](const auto& timer) { return timer->isActive(); });
}

bool ControlClock::isTicking(int intervalMs) const
{
    return std::any_of(m_timers.begin(), m_timers.end(),
        [&](const auto& timer) { return timer->interval() == intervalMs && timer->isActive(); });
}

void ControlClock::add(HostedControl& control)
{
    m_controls.push_back(&control);
    timerSwitched();
}

void ControlClock::remove(HostedControl& control)
{
    std::erase(m_controls, &control);
    if (m_depth == 0)
        stopIdle(false);
}

// The returned reference stays valid while m_timers grows, since the vector holds pointers. The
// interval is both the lookup key and the value captured by the timeout handler, so it must not
// change once it is set.
QTimer& ControlClock::timerFor(int intervalMs)
{
    for (const auto& timer : m_timers) {
        if (timer->interval() == intervalMs)
            return *timer;
    }
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(intervalMs);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer.get(), &QTimer::timeout, this, [this, intervalMs] { tick(intervalMs); });
    m_timers.push_back(std::move(timer));
    return *m_timers.back();
}

bool ControlClock::anyTimerOn(int intervalMs) const
{
    return std::any_of(m_controls.begin(), m_controls.end(),
        [&](const HostedControl* c) { return c->timerEnabled() && c->timerInterval() == intervalMs; });
}

void ControlClock::timerSwitched()
{
    if (!Runtime::isEnding()) {
        for (const HostedControl* control : m_controls) {
            if (!control->timerEnabled())
                continue;
            QTimer& timer = timerFor(control->timerInterval());
            // A timer already running is not restarted: a control that joins a 50 ms timer 30 ms
            // into its interval ticks 20 ms later, and the others keep their beat.
            if (!timer.isActive())
                timer.start();
        }
    }
    // A tick's own handlers switch their timers off and on again; whether the
    // clock goes on is decided once the tick is over.
    if (m_depth == 0)
        stopIdle(false);
}

void ControlClock::stopIdle(bool ending)
{
    for (const auto& timer : m_timers) {
        if (timer->isActive() && (ending || !anyTimerOn(timer->interval())))
            timer->stop();
    }
}

void ControlClock::tick(int intervalMs)
{
    m_pointer.beginTick();
    ++m_depth;
    // By index: a handler may run a nested event loop in which controls come
    // and go.
    for (std::size_t i = 0; i < m_controls.size() && !Runtime::isEnding(); ++i) {
        HostedControl* control = m_controls[i];
        if (control->timerEnabled() && control->timerInterval() == intervalMs)
            control->tick();
    }
    --m_depth;
    if (m_depth == 0)
        stopIdle(Runtime::isEnding());
}

} // namespace forms::host
