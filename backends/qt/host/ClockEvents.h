#pragma once

#include "platform/forms/EventLoop.h"

#include <QObject>

#include <functional>
#include <memory>

namespace forms::host {

// What the controls' clock (ControlClock) hears of Qt: every event of the
// program but a repaint wakes it, and its intervals tick on precise
// single-shot Qt timers of this object's own, whose events are left out: two
// resting intervals would keep waking each other.
class ClockEvents final : public QObject {
public:
    explicit ClockEvents(std::function<void()> wake);
    ~ClockEvents() override;

    std::unique_ptr<EventLoop::Ticker> makeTicker(std::function<void()> tick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_wake;
};

} // namespace forms::host
