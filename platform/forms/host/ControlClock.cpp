#include "platform/forms/host/ControlClock.h"

#include "platform/forms/Runtime.h"
#include "platform/forms/host/HostedControl.h"
#include "platform/forms/host/PointerSource.h"

#include <algorithm>

namespace forms::host {

ControlClock::ControlClock(int intervalMs, PointerSource& pointer)
    : m_pointer(pointer)
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void ControlClock::add(HostedControl& control)
{
    m_controls.push_back(&control);
    timerSwitched();
}

void ControlClock::remove(HostedControl& control)
{
    std::erase(m_controls, &control);
    if (m_depth == 0 && !anyTimerOn())
        m_timer.stop();
}

bool ControlClock::anyTimerOn() const
{
    return std::any_of(m_controls.begin(), m_controls.end(), [](const HostedControl* c) { return c->timerEnabled(); });
}

void ControlClock::timerSwitched()
{
    if (!m_timer.isActive() && anyTimerOn() && !Runtime::isEnding())
        m_timer.start();
    // A tick's own handlers switch their timers off and on again; whether the
    // clock goes on is decided once the tick is over.
    else if (m_timer.isActive() && m_depth == 0 && !anyTimerOn())
        m_timer.stop();
}

void ControlClock::tick()
{
    m_pointer.beginTick();
    ++m_depth;
    // By index: a handler may run a nested event loop in which controls come
    // and go.
    for (std::size_t i = 0; i < m_controls.size() && !Runtime::isEnding(); ++i) {
        HostedControl* control = m_controls[i];
        if (control->timerEnabled())
            control->tick();
    }
    --m_depth;
    if (m_depth == 0 && (!anyTimerOn() || Runtime::isEnding()))
        m_timer.stop();
}

} // namespace forms::host
