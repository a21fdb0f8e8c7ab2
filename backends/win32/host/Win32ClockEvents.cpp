#include "backends/win32/host/Win32ClockEvents.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace forms::host {

namespace {

constexpr wchar_t ClockClass[] = L"QuillometControlClock";
// Named by no header.
constexpr UINT SystemTimer = 0x0118;

// The thread's clocks and the two hooks they share, set while there is one.
struct ThreadHooks {
    HHOOK taken = nullptr;
    HHOOK sent = nullptr;
    std::vector<Win32ClockEvents*> clocks;
};
thread_local ThreadHooks hooks;
// The class of every clock's timers' window.
ATOM clockClass = 0;

} // namespace

void Win32ClockEvents::setHooks()
{
    const DWORD thread = ::GetCurrentThreadId();
    hooks.taken = ::SetWindowsHookExW(WH_GETMESSAGE, messageTaken, nullptr, thread);
    hooks.sent = hooks.taken ? ::SetWindowsHookExW(WH_CALLWNDPROC, messageSent, nullptr, thread) : nullptr;
    if (hooks.sent)
        return;
    const DWORD error = ::GetLastError();
    if (hooks.taken)
        ::UnhookWindowsHookEx(hooks.taken);
    hooks.taken = nullptr;
    throw std::runtime_error("the controls' clock cannot hear the thread's messages: " + ::win32::systemMessage(error));
}

namespace {

void removeHooks()
{
    ::UnhookWindowsHookEx(hooks.sent);
    ::UnhookWindowsHookEx(hooks.taken);
    hooks.sent = nullptr;
    hooks.taken = nullptr;
}

} // namespace

bool Win32ClockEvents::wakes(HWND window, UINT message)
{
    switch (message) {
    // Drawing moves no window.
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    // The polls' own question: WindowFromPoint sends it to the thread's
    // windows under the point, so every poll would wake the clock it runs in.
    // A pointer that moves brings WM_MOUSEMOVE or WM_SETCURSOR besides.
    case WM_NCHITTEST:
    // The system's own timer (WM_SYSTIMER): the caret's blink, and the checks
    // by which TrackMouseEvent, which the pointer asks for while it is over
    // one of our windows, finds a leave; a leave found comes as a message of
    // its own.
    case SystemTimer: return false;
    default: break;
    }
    // The clocks' own windows: their timers, and their making and ending.
    return !window || !clockClass || ::GetClassLongPtrW(window, GCW_ATOM) != clockClass;
}

void Win32ClockEvents::heard(HWND window, UINT message)
{
    if (!wakes(window, message))
        return;
    // By index: a clock woken may come or go. Nothing may unwind through the
    // system's hook chain.
    for (std::size_t i = 0; i < hooks.clocks.size(); ++i) {
        try {
            hooks.clocks[i]->m_wake();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the controls' clock cannot be woken: %s\n", error.what());
        }
    }
}

LRESULT CALLBACK Win32ClockEvents::messageTaken(int code, WPARAM removal, LPARAM lParam)
{
    // A message only looked at (PM_NOREMOVE) is heard when it is taken.
    if (code == HC_ACTION && removal == PM_REMOVE) {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        heard(message->hwnd, message->message);
    }
    return ::CallNextHookEx(nullptr, code, removal, lParam);
}

LRESULT CALLBACK Win32ClockEvents::messageSent(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        heard(message->hwnd, message->message);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

Win32ClockEvents::Win32ClockEvents(std::function<void()> wake)
    : m_wake(std::move(wake))
    , m_window(forms::win32::makeMessageWindow(ClockClass, timerProcedure, "the controls' clock's"))
    , m_timers(m_window)
{
    clockClass = ATOM(::GetClassLongPtrW(m_window, GCW_ATOM));
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (hooks.clocks.empty()) {
        try {
            setHooks();
        } catch (...) {
            ::DestroyWindow(m_window);
            throw;
        }
    }
    hooks.clocks.push_back(this);
}

Win32ClockEvents::~Win32ClockEvents()
{
    std::erase(hooks.clocks, this);
    if (hooks.clocks.empty())
        removeHooks();
    ::DestroyWindow(m_window);
}

std::unique_ptr<EventLoop::Ticker> Win32ClockEvents::makeTicker(std::function<void()> tick)
{
    return m_timers.makeTicker(std::move(tick));
}

LRESULT CALLBACK Win32ClockEvents::timerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Win32ClockEvents*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || message != WM_TIMER)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The controls' handlers run under the runtime, which reports their
    // failures; what is left (a timer that cannot be set) must not unwind
    // through the system's dispatch.
    try {
        self->m_timers.fired(wParam);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the controls' clock cannot tick: %s\n", error.what());
    }
    return 0;
}

} // namespace forms::host
