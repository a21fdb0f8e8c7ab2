#pragma once

#include "backends/win32/forms/Win32Api.h"
#include "backends/win32/forms/WindowTimers.h"
#include "platform/forms/EventLoop.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace forms::win32 {

// The message loop of the program's one thread. Posted steps and ticks come
// as messages to a message-only window of the loop's own, so they keep their
// order with every other message the thread gets; run() returns with
// WM_QUIT's status.
class Win32EventLoop final : public EventLoop {
public:
    // Throws std::runtime_error when the loop's window cannot be made.
    explicit Win32EventLoop(std::string programName);
    ~Win32EventLoop() override;
    Win32EventLoop(const Win32EventLoop&) = delete;
    Win32EventLoop& operator=(const Win32EventLoop&) = delete;

    void post(std::function<void()> step) override;
    std::unique_ptr<Ticker> makeTicker(std::function<void()> tick) override;
    int run(Accessibility accessibility) override;
    void quit(int status) override;
    std::string programName() const override { return m_programName; }
    void hideWindows() override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles a message to the loop's window; false for any other message.
    bool deliver(const MSG& message);

    std::string m_programName;
    HWND m_window;
    // Its tickers, on timers of its window.
    WindowTimers m_timers;
    std::deque<std::function<void()>> m_steps;
};

} // namespace forms::win32
