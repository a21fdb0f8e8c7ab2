#pragma once

#include <QObject>
#include <QTimer>

#include <vector>

namespace forms::host {

class HostedControl;
class PointerSource;

// The timers of all controls on one form, ticking together. Each control's
// timer is switched on and off by itself, and every tick runs the handler of
// each control whose timer is on at that moment, in the order the controls
// were added. One wake-up of the program serves them all, and the pointer
// source hears of each tick so that the polls in it share what it asks.
//
// A timer switched on starts with the next tick of the form, at most one
// interval later. While no control's timer is on, nothing ticks.
class ControlClock : public QObject {
public:
    ControlClock(int intervalMs, PointerSource& pointer);

    int interval() const { return m_timer.interval(); }
    bool isTicking() const { return m_timer.isActive(); }

    void add(HostedControl& control);
    void remove(HostedControl& control);
    // A control's timer was switched; starts or stops the clock.
    void timerSwitched();

private:
    void tick();
    bool anyTimerOn() const;

    QTimer m_timer;
    PointerSource& m_pointer;
    std::vector<HostedControl*> m_controls;
    int m_depth = 0;
};

} // namespace forms::host
