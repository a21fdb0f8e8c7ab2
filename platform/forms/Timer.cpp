#include "platform/forms/Timer.h"

#include "platform/design/DesignNode.h"
#include "platform/forms/Runtime.h"

#include <algorithm>

namespace forms {

Timer::Timer(const DesignNode& design, QObject* parent)
    : QObject(parent)
    , m_name(design.name())
{
    design.expectOnlyKeys({"Interval", "Enabled"});
    m_interval = design.intInRange("Interval", 0, 0, MaxInterval);
    m_enabled = design.boolean("Enabled", true);
    // A countdown shown in whole seconds must not drift by the 5 % a coarse
    // timer allows, or a second would now and then be skipped.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setInterval(int milliseconds)
{
    m_interval = std::clamp(milliseconds, 0, MaxInterval);
    apply();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    apply();
}

void Timer::start()
{
    m_started = true;
    apply();
}

void Timer::apply()
{
    // An interval of 0 keeps the timer still, as does a disabled one.
    if (m_started && m_enabled && m_interval > 0 && !Runtime::isEnding())
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void Timer::tick()
{
    if (Runtime::isEnding()) {
        m_timer.stop();
        return;
    }
    if (m_handler)
        Runtime::runHandler(m_handler);
}

} // namespace forms
