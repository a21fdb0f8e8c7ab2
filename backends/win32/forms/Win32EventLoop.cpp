#include "backends/win32/forms/Win32EventLoop.h"

#include <stdexcept>
#include <utility>

namespace forms::win32 {

namespace {

constexpr UINT StepMessage = WM_APP + 1;
constexpr wchar_t LoopClass[] = L"QuillometEventLoop";

// Of EnumThreadWindows, which lists the thread's top-level windows.
BOOL CALLBACK hideIfVisible(HWND window, LPARAM)
{
    if (::IsWindowVisible(window))
        ::ShowWindow(window, SW_HIDE);
    return TRUE;
}

std::runtime_error systemFailure(const char* what)
{
    return std::runtime_error(std::string(what) + ": " + ::win32::systemMessage(::GetLastError()));
}

} // namespace

Win32EventLoop::Win32EventLoop(std::string programName)
    : m_programName(std::move(programName))
    , m_window(makeMessageWindow(LoopClass, windowProcedure, "the event loop's"))
    , m_timers(m_window)
{
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32EventLoop::~Win32EventLoop() { ::DestroyWindow(m_window); }

void Win32EventLoop::post(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
    if (!::PostMessageW(m_window, StepMessage, 0, 0)) {
        m_steps.pop_back();
        throw systemFailure("a step cannot be posted to the event loop");
    }
}

std::unique_ptr<EventLoop::Ticker> Win32EventLoop::makeTicker(std::function<void()> tick)
{
    return m_timers.makeTicker(std::move(tick));
}

int Win32EventLoop::run(Accessibility)
{
    // Every window is drawn from the form's frame; the system describes what
    // there is to assistive technology by itself, at no cost until asked.
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return int(message.wParam);
        if (got == -1)
            throw systemFailure("the event loop cannot get its messages");
        // The loop's own messages are handled here, not through the system's
        // dispatch, so that nothing a step throws unwinds through it.
        if (deliver(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void Win32EventLoop::quit(int status) { ::PostQuitMessage(status); }

bool Win32EventLoop::deliver(const MSG& message)
{
    if (message.hwnd != m_window)
        return false;
    if (message.message == StepMessage) {
        if (m_steps.empty())
            return true;
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        return true;
    }
    if (message.message == WM_TIMER) {
        m_timers.fired(message.wParam);
        return true;
    }
    return false;
}

void Win32EventLoop::hideWindows()
{
    ::EnumThreadWindows(::GetCurrentThreadId(), hideIfVisible, 0);
    // Wine hands the X server its window changes when the thread next looks
    // for messages, and the box that takes the program's place is waited for
    // without looking: one look now, which takes no message out of the queue.
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

LRESULT CALLBACK Win32EventLoop::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A modal loop of the system's (none of the programs has one) dispatches
    // the loop's messages here instead of run().
    auto* loop = reinterpret_cast<Win32EventLoop*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (loop && (message == StepMessage || message == WM_TIMER)) {
        MSG copy{window, message, wParam, lParam, 0, {}};
        loop->deliver(copy);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace forms::win32
