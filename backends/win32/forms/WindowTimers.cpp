/*
 * Runs periodic tickers on the WM_TIMER messages of a single window. Each ticker enters itself in
 * the map of its WindowTimers under a fresh id; the window's procedure passes the id of a WM_TIMER
 * to WindowTimers::fired(), which finds the ticker and lets it decide whether a tick is due. Due
 * times lie on a steady clock, so setting the system's clock does not disturb them.
 */
#include "backends/win32/forms/WindowTimers.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

namespace forms::win32 {

namespace {

using Clock = std::chrono::steady_clock;

// Windows 8 and later can be told not to coalesce a timer with others, which
// would let it fire up to a tenth of its interval late.
using SetCoalescableTimerCall = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
SetCoalescableTimerCall setCoalescableTimer()
{
    // Looked up once; null where the system lacks the call, and arm() then uses SetTimer.
    static const auto call = reinterpret_cast<SetCoalescableTimerCall>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetCoalescableTimer")));
    return call;
}

std::runtime_error systemFailure(const std::string& what)
{
    return std::runtime_error(what + ": " + ::win32::systemMessage(::GetLastError()));
}

} // namespace

HWND makeMessageWindow(const wchar_t* className, WNDPROC procedure, const char* whose)
{
    ::win32::registerWindowClass({className, procedure, 0, false}, whose);
    // A child of HWND_MESSAGE is never shown and gets no broadcasts, but it does receive timer
    // messages.
    HWND window = ::CreateWindowExW(
        0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw systemFailure(std::string(whose) + " window cannot be made");
    return window;
}

class WindowTimers::Ticker final : public EventLoop::Ticker {
public:
    Ticker(WindowTimers& timers, std::function<void()> tick)
        : m_timers(timers)
        , m_tick(std::move(tick))
        , m_id(timers.m_nextId++)
    {
        // The map does not own the ticker, so the destructor has to take the entry out again.
        m_timers.m_tickers[m_id] = this;
    }
    ~Ticker() override
    {
        stop();
        m_timers.m_tickers.erase(m_id);
    }

    void start(int milliseconds) override
    {
        // At least 1 ms: with an interval of 0 the loop in fired() that advances the due time
        // would never end.
        m_interval = std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 1);
        m_due = Clock::now() + m_interval;
        m_active = true;
        arm();
    }
    void stop() override
    {
        if (m_active)
            ::KillTimer(m_timers.m_window, m_id);
        m_active = false;
    }
    bool isActive() const override { return m_active; }

    void fired()
    {
        // KillTimer leaves a WM_TIMER already posted in the queue, so one can still arrive after
        // stop().
        if (!m_active)
            return;
        const Clock::time_point now = Clock::now();
        if (now < m_due) {
            arm();
            return;
        }
        // With an interval of 1000 ms, a tick due at 5000 but heard at 7300 moves the due time to
        // 8000: one tick runs, and the next wait is 700 ms.
        while (m_due <= now)
            m_due += m_interval;
        // Armed before the tick runs, so that a stop() or start() made by the tick has the last
        // word.
        arm();
        m_tick();
    }

private:
    void arm()
    {
        // Rounded up so as not to wake before the due time; a due time already past gives the
        // shortest wait, 1 ms. Setting a timer under the same id replaces the one before.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_due - Clock::now()).count();
        const UINT wait = UINT(left < 1 ? 1 : left);
        const UINT_PTR set = setCoalescableTimer()
            ? setCoalescableTimer()(m_timers.m_window, m_id, wait, nullptr, TIMERV_NO_COALESCING)
            : ::SetTimer(m_timers.m_window, m_id, wait, nullptr);
        if (set == 0)
            throw systemFailure("a timer cannot be set");
    }

    WindowTimers& m_timers;
    const std::function<void()> m_tick;
    const UINT_PTR m_id;
    bool m_active = false;
    Clock::duration m_interval{};
    Clock::time_point m_due{};
};

std::unique_ptr<EventLoop::Ticker> WindowTimers::makeTicker(std::function<void()> tick)
{
    return std::make_unique<Ticker>(*this, std::move(tick));
}

bool WindowTimers::fired(UINT_PTR id)
{
    // Ids are not reused, so a late message of a destroyed ticker finds nothing here and cannot
    // reach a newer one.
    const auto found = m_tickers.find(id);
    if (found == m_tickers.end())
        return false;
    found->second->fired();
    return true;
}

} // namespace forms::win32
