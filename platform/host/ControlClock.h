#pragma once

#include "platform/forms/EventLoop.h"
#include "platform/host/ControlPointer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace forms::host {

// The timers of all controls on one form. Each control's timer ticks at the
// interval its control states and is switched on and off by itself; the
// controls whose timers share an interval tick together, and every tick runs
// the handler of each of them whose timer is on at that moment, in the order
// the controls were added. One wake-up of the program serves them all, and
// the pointer source hears of each tick so that the polls in it share what it
// asks.
//
// A timer switched on starts with the next tick of its interval, at most one
// interval later. While no control's timer of an interval is on, that
// interval does not tick. An interval ticks on a grid: its ticks fall on
// whole intervals after the moment it started.
//
// Resting: a tick in which every control was a quiet poll (Member::tick)
// and nothing changed meanwhile found what the one before found, and so would
// the next as long as nothing changes, so the interval leaves its ticks out:
// its timer stops, and the program sleeps. Anything that could make a poll
// find otherwise wakes it: a change the pointer source reports, any event of
// the program but a repaint (a window shown, hidden, moved, restacked or
// blocked by a modal window, input, a timer of the program: the backend's
// host calls wake() for each, but for the events of the clock's own tickers,
// or two resting intervals would keep waking each other), a notification or
// property change of a control, a timer switched. The first tick after that
// falls on the interval's grid, where it would have come had the interval
// never rested; so a crossing is seen on the same tick as before.
//
// The intervals tick on tickers of an event loop (forms::EventLoop), each
// started for the wait to its next grid point and restarted or stopped by
// every tick.
class ControlClock final : private ControlPointer::Listener {
public:
    using Clock = std::chrono::steady_clock;
    using MakeTicker = std::function<std::unique_ptr<EventLoop::Ticker>(std::function<void()> tick)>;

    // A control whose timer ticks with the clock.
    class Member {
    public:
        virtual bool timerEnabled() const = 0;
        virtual int timerInterval() const = 0;
        // Runs one tick of the control's timer; true when it was a quiet
        // poll: the control says its timer only polls the pointer, and the
        // tick reported no property change, set no window region, left the
        // image as the window shows it and left the timer on.
        virtual bool tick() = 0;

    protected:
        ~Member() = default;
    };

    // The grid point the next tick falls on, counted in periods from the
    // interval's start: the first one at or after `sinceStart`, and after
    // the last tick. A point already passed is left out, as a late timer
    // leaves it out.
    static std::int64_t nextGridTick(
        std::chrono::nanoseconds sinceStart, std::chrono::nanoseconds period, std::int64_t lastTick);

    // makeTicker: the event loop's tickers (EventLoop::makeTicker); now: the
    // time the grid is laid on, steady_clock's unless a test holds it.
    ControlClock(ControlPointer& pointer, MakeTicker makeTicker, std::function<Clock::time_point()> now = Clock::now);
    ~ControlClock();
    ControlClock(const ControlClock&) = delete;
    ControlClock& operator=(const ControlClock&) = delete;

    // Whether some interval is on: ticking, or resting until a change.
    bool isTicking() const;
    bool isTicking(int intervalMs) const;
    // Whether the interval is on but leaves its ticks out.
    bool isResting(int intervalMs) const;
    // When the interval's latest tick was due: a whole number of intervals
    // after it started. Empty before its first tick.
    std::optional<Clock::time_point> lastTickDue(int intervalMs) const;

    void add(Member& control);
    void remove(Member& control);
    // A control's timer was switched; starts or stops the ticking of its interval.
    void timerSwitched();
    // Something happened that could change what a poll finds.
    void wake();

private:
    struct Interval {
        int ms = 0;
        std::unique_ptr<EventLoop::Ticker> timer;
        bool on = false;
        bool resting = false;
        // The grid: tick n falls at origin + n intervals.
        Clock::time_point origin;
        std::int64_t lastTick = 0;
        std::int64_t due = 0;
    };

    void pointerChanged() override;
    Interval& intervalFor(int intervalMs);
    Interval* findInterval(int intervalMs) const;
    void start(Interval& interval);
    // Sets the timer for the first grid point after the last tick, and no
    // sooner than now.
    void scheduleNext(Interval& interval);
    void tick(Interval& interval);
    bool anyTimerOn(int intervalMs) const;
    // Stops the intervals that no control's timer is on for, or all of them
    // while the program is ending.
    void stopIdle(bool ending);

    ControlPointer& m_pointer;
    MakeTicker m_makeTicker;
    std::function<Clock::time_point()> m_now;
    // One for each interval a control has switched on so far; never removed.
    std::vector<std::unique_ptr<Interval>> m_intervals;
    std::vector<Member*> m_controls;
    int m_depth = 0;
    // Grows with every wake; a tick during which it grew is no ground to rest.
    std::uint64_t m_wakes = 0;
};

} // namespace forms::host
