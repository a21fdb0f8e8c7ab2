#pragma once

#include "backends/win32/forms/Win32Api.h"
#include "platform/forms/EventLoop.h"

#include <functional>
#include <map>
#include <memory>

namespace forms::win32 {

// A message-only window of the class of that name, registered with the
// procedure on first use. Throws std::runtime_error, naming whose window
// (`whose`, as "the event loop's") failed.
HWND makeMessageWindow(const wchar_t* className, WNDPROC procedure, const char* whose);

// Tickers on the system's timers of one window of ours, each with an id of
// its own; the window's owner hands each WM_TIMER of the window to fired().
//
// The system's timers re-arm from when they fired and round every wait up
// to the clock's tick, so a 1000 ms timer would drift by up to a tick a
// second; a ticker here is set afresh after each tick for what is left until
// the next whole interval from its start. A timer that fires early is set
// again for the rest; ticks missed while the program did not run are not
// made up. The window outlives the tickers.
class WindowTimers {
public:
    explicit WindowTimers(HWND window)
        : m_window(window)
    {
    }
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    std::unique_ptr<EventLoop::Ticker> makeTicker(std::function<void()> tick);
    // Runs the tick of the ticker of that id, when it is due; false for an id
    // of no ticker of these.
    bool fired(UINT_PTR id);

    class Ticker;

private:
    HWND m_window;
    std::map<UINT_PTR, Ticker*> m_tickers;
    UINT_PTR m_nextId = 1;
};

} // namespace forms::win32
