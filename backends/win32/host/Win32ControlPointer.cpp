#include "backends/win32/host/Win32ControlPointer.h"

#include "backends/win32/host/Win32ControlWindows.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace forms::host {

namespace {

// The thread's pointers and the hook they share, set while there is one.
struct ThreadHook {
    HHOOK hook = nullptr;
    std::vector<Win32ControlPointer*> pointers;
};
thread_local ThreadHook threadHook;

bool isThreadWindow(HWND window)
{
    return window && ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

raster::Hwnd controlOf(HWND window)
{
    const SiteWindow* site = Win32ControlWindows::siteWindowOf(window);
    return site ? site->handle() : 0;
}

} // namespace

Win32ControlPointer::Win32ControlPointer()
{
    if (threadHook.pointers.empty()) {
        threadHook.hook = ::SetWindowsHookExW(WH_GETMESSAGE, messageTaken, nullptr, ::GetCurrentThreadId());
        if (!threadHook.hook)
            throw std::runtime_error(
                "the controls' pointer cannot hear the thread's messages: " + ::win32::systemMessage(::GetLastError()));
    }
    threadHook.pointers.push_back(this);
}

Win32ControlPointer::~Win32ControlPointer()
{
    std::erase(threadHook.pointers, this);
    if (threadHook.pointers.empty()) {
        ::UnhookWindowsHookEx(threadHook.hook);
        threadHook.hook = nullptr;
    }
}

Win32ControlPointer::Answer Win32ControlPointer::ask()
{
    POINT at{};
    if (!::GetCursorPos(&at))
        throw std::runtime_error("the pointer's position cannot be read: " + ::win32::systemMessage(::GetLastError()));
    ++m_questions;
    const HWND under = ::WindowFromPoint(at);
    Answer answer{{at.x, at.y}, isThreadWindow(under) ? under : nullptr, controlOf(under)};
    if (!answer.ours) {
        m_tracked = nullptr;
    } else if (answer.ours != m_tracked) {
        // Within the tracked window a move between its client and non-client
        // areas brings the leave of the area tracked, and the next motion
        // tracks the other: asking again here would only repeat the answer.
        const LRESULT hit = ::SendMessageW(answer.ours, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
        track(answer.ours, hit != HTCLIENT);
    }
    return answer;
}

void Win32ControlPointer::beginTick() { m_stale = false; }

raster::Point Win32ControlPointer::position(bool exact)
{
    const Answer answer = ask();
    // Away from our windows no message tells of a motion.
    if (exact && !answer.ours)
        m_stale = true;
    return answer.position;
}

raster::Hwnd Win32ControlPointer::controlWindowAt(raster::Point screen)
{
    const Answer answer = ask();
    if (screen == answer.position)
        return answer.control;
    m_stale = true;
    return controlOf(::WindowFromPoint(POINT{screen.x, screen.y}));
}

void Win32ControlPointer::track(HWND window, bool nonClient)
{
    if (window == m_tracked && nonClient == m_trackedNonClient)
        return;
    TRACKMOUSEEVENT request{sizeof request, DWORD(TME_LEAVE | (nonClient ? TME_NONCLIENT : 0)), window, 0};
    if (!::TrackMouseEvent(&request)) {
        // Without the leave the pointer could go unseen: ask again each tick.
        m_tracked = nullptr;
        m_stale = true;
        return;
    }
    m_tracked = window;
    m_trackedNonClient = nonClient;
}

void Win32ControlPointer::heard(const MSG& message)
{
    switch (message.message) {
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
        // A leave asked for before the pointer went on into another of our
        // windows is old news once that window is tracked.
        if (message.hwnd != m_tracked)
            return;
        m_tracked = nullptr;
        break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        if (!isThreadWindow(message.hwnd))
            return;
        // A motion in a window the pointer was not known to be in: its leave
        // is to be asked for.
        if (message.hwnd != m_tracked)
            track(message.hwnd, message.message == WM_NCMOUSEMOVE);
        break;
    default: return;
    }
    changed();
}

LRESULT CALLBACK Win32ControlPointer::messageTaken(int code, WPARAM removal, LPARAM lParam)
{
    if (code == HC_ACTION && removal == PM_REMOVE) {
        const auto& message = *reinterpret_cast<const MSG*>(lParam);
        // By index: a pointer may come or go while it hears. Nothing may
        // unwind through the system's hook chain.
        for (std::size_t i = 0; i < threadHook.pointers.size(); ++i) {
            try {
                threadHook.pointers[i]->heard(message);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "the controls' pointer cannot follow a change: %s\n", error.what());
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, removal, lParam);
}

} // namespace forms::host
