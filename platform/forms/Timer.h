#pragma once

#include "platform/forms/EventLoop.h"

#include <functional>
#include <memory>
#include <string>

namespace forms {

class DesignNode;

// A message-loop timer control. Its tick handler runs on the program's one
// thread and never overlaps another handler. An enabled timer counts from the
// moment its form has finished loading, so the first tick comes one interval
// after the load. A run-time error in the handler ends the program (Runtime).
class Timer {
public:
    static constexpr int MaxInterval = 65535;

    explicit Timer(const DesignNode& design);
    ~Timer();

    const std::string& name() const { return m_name; }
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void setTickHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    // Starts counting if enabled; the form calls it once its load is done.
    void start();
    bool isRunning() const { return m_ticker && m_ticker->isActive(); }

private:
    void tick();
    void apply();

    std::string m_name;
    int m_interval = 0;
    bool m_enabled = true;
    bool m_started = false;
    // Made at the first start, on the program's event loop.
    std::unique_ptr<EventLoop::Ticker> m_ticker;
    std::function<void()> m_handler;
};

} // namespace forms
