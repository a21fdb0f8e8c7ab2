#include "platform/forms/Timer.h"

#include "platform/design/DesignNode.h"
#include "platform/forms/Runtime.h"

#include <algorithm>

namespace forms {

Timer::Timer(const DesignNode& design)
    : m_name(design.name())
{
    design.expectOnlyKeys({"Interval", "Enabled"});
    m_interval = design.intInRange("Interval", 0, 0, MaxInterval);
    m_enabled = design.boolean("Enabled", true);
}

Timer::~Timer() = default;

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
    if (m_started && m_enabled && m_interval > 0 && !Runtime::isEnding()) {
        if (!m_ticker)
            m_ticker = Runtime::eventLoop().makeTicker([this] { tick(); });
        m_ticker->start(m_interval);
    } else if (m_ticker) {
        m_ticker->stop();
    }
}

void Timer::tick()
{
    if (Runtime::isEnding()) {
        m_ticker->stop();
        return;
    }
    if (m_handler)
        Runtime::runHandler(m_handler);
}

} // namespace forms
