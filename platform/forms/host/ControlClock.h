#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

namespace forms::host {

class HostedControl;
class PointerSource;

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
// interval does not tick.
class ControlClock : public QObject {
public:
    explicit ControlClock(PointerSource& pointer);
    ~ControlClock() override;

    bool isTicking() const;
    bool isTicking(int intervalMs) const;

    void add(HostedControl& control);
    void remove(HostedControl& control);
    // A control's timer was switched; starts or stops the ticking of its interval.
    void timerSwitched();

private:
    QTimer& timerFor(int intervalMs);
    void tick(int intervalMs);
    bool anyTimerOn(int intervalMs) const;
    // Stops the intervals that no control's timer is on for, or all of them
    // while the program is ending.
    void stopIdle(bool ending);

    PointerSource& m_pointer;
    // One for each interval a control has switched on so far; never removed.
    std::vector<std::unique_ptr<QTimer>> m_timers;
    std::vector<HostedControl*> m_controls;
    int m_depth = 0;
};

} // namespace forms::host
