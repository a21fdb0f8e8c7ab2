#include "platform/host/ControlClock.h"

#include "platform/forms/Runtime.h"

#include <algorithm>

namespace forms::host {

ControlClock::ControlClock(ControlPointer& pointer, MakeTicker makeTicker, std::function<Clock::time_point()> now)
    : m_pointer(pointer)
    , m_makeTicker(std::move(makeTicker))
    , m_now(std::move(now))
{
    m_pointer.addListener(*this);
}

ControlClock::~ControlClock() { m_pointer.removeListener(*this); }

bool ControlClock::isTicking() const
{
    return std::any_of(m_intervals.begin(), m_intervals.end(), [](const auto& interval) { return interval->on; });
}

bool ControlClock::isTicking(int intervalMs) const
{
    const Interval* interval = findInterval(intervalMs);
    return interval && interval->on;
}

bool ControlClock::isResting(int intervalMs) const
{
    const Interval* interval = findInterval(intervalMs);
    return interval && interval->on && interval->resting;
}

void ControlClock::add(Member& control)
{
    m_controls.push_back(&control);
    timerSwitched();
}

void ControlClock::remove(Member& control)
{
    std::erase(m_controls, &control);
    if (m_depth == 0)
        stopIdle(false);
}

ControlClock::Interval* ControlClock::findInterval(int intervalMs) const
{
    for (const auto& interval : m_intervals) {
        if (interval->ms == intervalMs)
            return interval.get();
    }
    return nullptr;
}

ControlClock::Interval& ControlClock::intervalFor(int intervalMs)
{
    if (Interval* found = findInterval(intervalMs))
        return *found;
    auto interval = std::make_unique<Interval>();
    interval->ms = intervalMs;
    Interval* raw = interval.get();
    interval->timer = m_makeTicker([this, raw] { tick(*raw); });
    m_intervals.push_back(std::move(interval));
    return *m_intervals.back();
}

bool ControlClock::anyTimerOn(int intervalMs) const
{
    return std::any_of(m_controls.begin(), m_controls.end(),
        [&](const Member* c) { return c->timerEnabled() && c->timerInterval() == intervalMs; });
}

void ControlClock::start(Interval& interval)
{
    interval.on = true;
    interval.resting = false;
    interval.origin = m_now();
    interval.lastTick = 0;
    scheduleNext(interval);
}

std::int64_t ControlClock::nextGridTick(
    std::chrono::nanoseconds sinceStart, std::chrono::nanoseconds period, std::int64_t lastTick)
{
    const std::int64_t notBefore = (sinceStart + period - std::chrono::nanoseconds(1)) / period;
    return std::max(lastTick + 1, notBefore);
}

std::optional<ControlClock::Clock::time_point> ControlClock::lastTickDue(int intervalMs) const
{
    const Interval* interval = findInterval(intervalMs);
    if (!interval || interval->lastTick == 0)
        return std::nullopt;
    return interval->origin + interval->lastTick * std::chrono::milliseconds(intervalMs);
}

void ControlClock::scheduleNext(Interval& interval)
{
    const std::chrono::nanoseconds period = std::chrono::milliseconds(interval.ms);
    const Clock::time_point now = m_now();
    interval.due = nextGridTick(now - interval.origin, period, interval.lastTick);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(interval.origin + interval.due * period - now);
    // A ticker repeats; every tick starts it again for the next grid point or stops it.
    interval.timer->start(static_cast<int>(std::max(wait, std::chrono::milliseconds(0)).count()));
}

void ControlClock::timerSwitched()
{
    if (!Runtime::isEnding()) {
        for (const Member* control : m_controls) {
            if (!control->timerEnabled())
                continue;
            Interval& interval = intervalFor(control->timerInterval());
            if (!interval.on)
                start(interval);
        }
    }
    // A tick's own handlers switch their timers off and on again; whether the
    // clock goes on is decided once the tick is over.
    if (m_depth == 0)
        stopIdle(false);
}

void ControlClock::stopIdle(bool ending)
{
    for (const auto& interval : m_intervals) {
        if (interval->on && (ending || !anyTimerOn(interval->ms))) {
            interval->timer->stop();
            interval->on = false;
            interval->resting = false;
        }
    }
}

void ControlClock::wake()
{
    ++m_wakes;
    for (const auto& interval : m_intervals) {
        if (interval->on && interval->resting) {
            interval->resting = false;
            scheduleNext(*interval);
        }
    }
}

void ControlClock::pointerChanged() { wake(); }

void ControlClock::tick(Interval& interval)
{
    interval.lastTick = interval.due;
    // The next tick is set before the handlers run: one that runs a nested
    // event loop lets the other controls' timers tick inside it.
    scheduleNext(interval);
    m_pointer.beginTick();
    const std::uint64_t wakes = m_wakes;
    bool quiet = true;
    ++m_depth;
    // By index: a handler may run a nested event loop in which controls come
    // and go.
    for (std::size_t i = 0; i < m_controls.size() && !Runtime::isEnding(); ++i) {
        Member* control = m_controls[i];
        if (control->timerEnabled() && control->timerInterval() == interval.ms)
            quiet = control->tick() && quiet;
    }
    --m_depth;
    if (m_depth == 0)
        stopIdle(Runtime::isEnding());
    // Same answers, same state, nothing since: the next tick would find the same.
    if (interval.on && quiet && m_wakes == wakes && m_pointer.followsChanges()) {
        interval.timer->stop();
        interval.resting = true;
    } else if (interval.on && interval.resting) {
        // A tick inside this one's nested event loop rested before this one
        // was over.
        interval.resting = false;
        scheduleNext(interval);
    }
}

} // namespace forms::host
