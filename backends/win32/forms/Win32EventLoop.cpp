#include "backends/win32/forms/Win32EventLoop.h"

#include <stdexcept>
#include <utility>

namespace forms::win32 {

namespace {

constexpr UINT StepMessage = WM_APP + 1;
constexpr wchar_t LoopClass[] = L"QuillometEventLoop";

using Clock = std::chrono::steady_clock;

// Windows 8 and later can be told not to coalesce a timer with others, which
// would let it fire up to a tenth of its interval late.
using SetCoalescableTimerCall = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
SetCoalescableTimerCall setCoalescableTimer()
{
    static const auto call = reinterpret_cast<SetCoalescableTimerCall>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetCoalescableTimer")));
    return call;
}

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

// A ticker on a timer of the loop's window. The system's timers re-arm from
// when they fired and round every wait up to the clock's tick, so a 1000 ms
// timer would drift by up to a tick a second; this one is set afresh after
// each tick for what is left until the next whole interval from the start.
// A timer that fires early is set again for the rest; ticks missed while the
// program did not run are not made up.
class Win32EventLoop::Win32Ticker final : public EventLoop::Ticker {
public:
    Win32Ticker(Win32EventLoop& loop, std::function<void()> tick)
        : m_loop(loop)
        , m_tick(std::move(tick))
        , m_id(loop.m_nextTimerId++)
    {
        m_loop.m_tickers[m_id] = this;
    }
    ~Win32Ticker() override
    {
        stop();
        m_loop.m_tickers.erase(m_id);
    }

    void start(int milliseconds) override
    {
        m_interval = std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 1);
        m_due = Clock::now() + m_interval;
        m_active = true;
        arm();
    }
    void stop() override
    {
        if (m_active)
            ::KillTimer(m_loop.m_window, m_id);
        m_active = false;
    }
    bool isActive() const override { return m_active; }

    void fired()
    {
        if (!m_active)
            return;
        const Clock::time_point now = Clock::now();
        if (now < m_due) {
            arm();
            return;
        }
        while (m_due <= now)
            m_due += m_interval;
        arm();
        m_tick();
    }

private:
    void arm()
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_due - Clock::now()).count();
        const UINT wait = UINT(left < 1 ? 1 : left);
        const UINT_PTR set = setCoalescableTimer()
            ? setCoalescableTimer()(m_loop.m_window, m_id, wait, nullptr, TIMERV_NO_COALESCING)
            : ::SetTimer(m_loop.m_window, m_id, wait, nullptr);
        if (set == 0)
            throw systemFailure("a timer cannot be set");
    }

    Win32EventLoop& m_loop;
    const std::function<void()> m_tick;
    const UINT_PTR m_id;
    bool m_active = false;
    Clock::duration m_interval{};
    Clock::time_point m_due{};
};

Win32EventLoop::Win32EventLoop(std::string programName)
    : m_programName(std::move(programName))
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = LoopClass;
    if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw systemFailure("the event loop's window class cannot be registered");
    m_window =
        ::CreateWindowExW(0, LoopClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (!m_window)
        throw systemFailure("the event loop's window cannot be made");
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
    return std::make_unique<Win32Ticker>(*this, std::move(tick));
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
        const auto found = m_tickers.find(message.wParam);
        if (found != m_tickers.end())
            found->second->fired();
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
