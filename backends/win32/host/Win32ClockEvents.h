#pragma once

#include "backends/win32/forms/WindowTimers.h"
#include "platform/forms/EventLoop.h"

#include <functional>
#include <memory>

namespace forms::host {

// What the controls' clock (ControlClock) hears of Win32: every message of
// the thread wakes it but those that draw and those of the clocks
// themselves, and its intervals tick on timers of a message-only window of
// its own, whose messages are left out: two resting intervals would keep
// waking each other.
//
// The messages are heard by two hooks on the thread, which see them
// wherever they are taken or sent: in the program's message loop and in the
// modal loops of the system's boxes and menus alike (the input box's dialog,
// the message box), which a hook in the program's own loop would miss. One
// (WH_GETMESSAGE) sees each message taken from the thread's queue: input,
// timers, posted messages; the other (WH_CALLWNDPROC) each message sent to a
// window of the thread: a window shown, hidden, moved, restacked, activated
// or disabled by a modal window is told so by sent messages alone.
class Win32ClockEvents {
public:
    // Throws std::runtime_error when the hooks cannot be set or the timers'
    // window cannot be made.
    explicit Win32ClockEvents(std::function<void()> wake);
    ~Win32ClockEvents();
    Win32ClockEvents(const Win32ClockEvents&) = delete;
    Win32ClockEvents& operator=(const Win32ClockEvents&) = delete;

    std::unique_ptr<EventLoop::Ticker> makeTicker(std::function<void()> tick);

private:
    // Whether a message to `window` wakes the clocks.
    static bool wakes(HWND window, UINT message);
    static LRESULT CALLBACK timerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK messageTaken(int code, WPARAM removal, LPARAM lParam);
    static LRESULT CALLBACK messageSent(int code, WPARAM wParam, LPARAM lParam);
    static void heard(HWND window, UINT message);
    // The thread's two hooks, for its first clock. Throws std::runtime_error.
    static void setHooks();

    std::function<void()> m_wake;
    HWND m_window;
    forms::win32::WindowTimers m_timers;
};

} // namespace forms::host
