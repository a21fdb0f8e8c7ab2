#include "backends/win32/dialogs/Win32Dialogs.h"
#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/host/Win32ClockEvents.h"
#include "backends/win32/host/Win32ControlPointer.h"
#include "backends/win32/host/Win32ControlWindows.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/Runtime.h"
#include "platform/host/ControlHost.h"
#include "tests/forms_host/StandInControl.h"
#include "tests/host_core/FakePictureCodec.h"
#include "tests/win32_host/PlainForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using forms::host::ControlHost;
using forms::host::Win32ClockEvents;

namespace {

constexpr int Interval = StandInControl::tmrCheckInterval;
// Six ticks' worth: long enough for a clock that did not rest to show it.
constexpr int Quiet = 6 * Interval;
// The middle of A (20, 10, 160 x 40 in the form's pixels), and a point off
// the form.
constexpr POINT OverA{FormLeft + 20 + 80, FormTop + 10 + 20};
constexpr POINT Away{5, 5};

// The system's pointer queries, counting the ticks. Claimed: told to say
// that they hear of every change whatever they heard, so that what wakes the
// clock is the thread's messages alone; the pointer stays still while such a
// test runs, so the answers do stay. Otherwise as the system's pointer says.
enum class Follow { Claimed, AsTheSystemSays };
class CountingPointer final : public forms::host::ControlPointer, private forms::host::ControlPointer::Listener {
public:
    explicit CountingPointer(Follow follow)
        : m_follow(follow)
    {
        m_system.addListener(*this);
    }
    ~CountingPointer() override { m_system.removeListener(*this); }
    raster::Point position(bool exact) override { return m_system.position(exact); }
    raster::Hwnd controlWindowAt(raster::Point screen) override { return m_system.controlWindowAt(screen); }
    void beginTick() override
    {
        ++ticks;
        m_system.beginTick();
    }
    bool followsChanges() const override { return m_follow == Follow::Claimed || m_system.followsChanges(); }
    const forms::host::Win32ControlPointer& system() const { return m_system; }

    int ticks = 0;

private:
    void pointerChanged() override
    {
        if (m_follow == Follow::AsTheSystemSays)
            changed();
    }

    Follow m_follow;
    forms::host::Win32ControlPointer m_system;
};

// The design's controls on a shown form, their clock on Win32ClockEvents,
// the pointer at `at`. wokenFromRest counts the wakes the thread's messages
// brought while the clock rested.
struct ClockFixture {
    explicit ClockFixture(POINT at, Follow follow = Follow::Claimed)
        : windows((forms::win32::start("Win32ClockEventsTest"), form.window))
        , pointer(follow)
        , events([this] {
            if (!host)
                return;
            if (host->clock().isResting(Interval))
                ++wokenFromRest;
            host->clock().wake();
        })
    {
        ::SetCursorPos(at.x, at.y);
        host = std::make_unique<ControlHost>(ControlHost::Options{}, pointer, codec,
            [this](std::function<void()> tick) { return events.makeTicker(std::move(tick)); });
        host->addKind<StandInControl>("StandIn");
        host->load(windows, forms::DesignReader::read(TwoStandIns, "Test.form"));
        form.show();
    }

    bool resting() const { return host->clock().isResting(Interval); }
    // Runs the thread's messages until `done` holds or `ms` have passed.
    bool runUntil(const std::function<bool()>& done, int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            pump();
        }
        return true;
    }
    bool settles()
    {
        return runUntil([&] { return resting(); }, 3000);
    }
    // Whether the clock stays without a tick for a while.
    bool staysAtRest()
    {
        const int ticks = pointer.ticks;
        runUntil([] { return false; }, Quiet);
        return pointer.ticks == ticks && resting();
    }
    HWND native(const char* name) const { return Win32ControlWindows::nativeWindowOf(*host->hosted(name).window()); }

    using Win32ControlWindows = forms::host::Win32ControlWindows;
    PlainForm form{FormLeft, FormTop};
    Win32ControlWindows windows;
    CountingPointer pointer;
    FakePictureCodec codec;
    // Before the host, whose clock ticks on its timers.
    Win32ClockEvents events;
    int wokenFromRest = 0;
    std::unique_ptr<ControlHost> host;
};

// Its own timers, the polls' hit tests (WindowFromPoint's WM_NCHITTEST to the
// control under the pointer) and the repaints wake no clock: it rests.
TEST(Win32ClockEventsTest, AtRestWithThePointerStillTheClockDoesNotTick)
{
    for (const POINT at : {Away, OverA}) {
        SCOPED_TRACE("pointer at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        ClockFixture f(at);
        ASSERT_TRUE(f.settles());
        EXPECT_EQ(f.host->control<StandInControl>("A").over, at.x == OverA.x);
        EXPECT_TRUE(f.staysAtRest());
        ::InvalidateRect(f.form.window, nullptr, TRUE);
        ::InvalidateRect(f.native("A"), nullptr, TRUE);
        ::RedrawWindow(f.form.window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        ::UpdateWindow(f.form.window);
        EXPECT_TRUE(f.staysAtRest()) << "after a repaint";
        EXPECT_EQ(f.wokenFromRest, 0);
    }
}

TEST(Win32ClockEventsTest, TheThreadsMessagesWakeTheRestingClock)
{
    struct Case {
        const char* what;
        std::function<void(ClockFixture&)> send;
    };
    const Case cases[] = {
        {"a message posted to the form",
            [](ClockFixture& f) {
                ASSERT_TRUE(::PostMessageW(f.form.window, WM_APP + 7, 0, 0));
                pump();
            }},
        {"the form moved by a pixel (sent messages alone)",
            [](ClockFixture& f) {
                ::SetWindowPos(
                    f.form.window, nullptr, FormLeft + 1, FormTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }},
        {"B hidden", [](ClockFixture& f) { ::ShowWindow(f.native("B"), SW_HIDE); }},
        {"the form disabled", [](ClockFixture& f) { ::EnableWindow(f.form.window, FALSE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockFixture f(Away);
        ASSERT_TRUE(f.settles());
        const int ticks = f.pointer.ticks;
        c.send(f);
        EXPECT_EQ(f.wokenFromRest, 1);
        EXPECT_FALSE(f.resting());
        EXPECT_TRUE(f.runUntil([&] { return f.pointer.ticks > ticks; }, 1000)) << "it ticks again";
        EXPECT_TRUE(f.settles()) << "and rests again";
    }
}

// What no pointer event tells: a window comes between the still pointer and
// A. The resting poll is woken and sees the pointer leave A.
TEST(Win32ClockEventsTest, ChangesUnderAStillPointerWakeThePoll)
{
    struct Case {
        const char* what;
        std::function<void(ClockFixture&, HWND above)> change;
    };
    const Case cases[] = {
        {"B moved over A",
            [](ClockFixture& f, HWND) {
                ::SetWindowPos(f.native("B"), HWND_TOP, 20, 10, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
            }},
        {"a window shown above A",
            [](ClockFixture&, HWND above) {
                ::SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockFixture f(OverA);
        // A child of the form over A's middle, hidden until the change.
        const HWND above = ::CreateWindowExW(
            0, L"BUTTON", L"", WS_CHILD, 90, 20, 40, 20, f.form.window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(above, nullptr);
        StandInControl& a = f.host->control<StandInControl>("A");
        ASSERT_TRUE(f.runUntil([&] { return a.over; }, 2000));
        ASSERT_TRUE(f.settles());
        c.change(f, above);
        EXPECT_FALSE(f.resting());
        EXPECT_TRUE(f.runUntil([&] { return !a.over; }, 2000));
        EXPECT_EQ(a.log.back(), "MouseLeaves " + std::to_string(OverA.x) + " " + std::to_string(OverA.y));
        EXPECT_TRUE(f.settles()) << "and at rest again";
    }
}

// Another timer of the program is heard as any message: a ticker of the
// program's event loop wakes the resting clock each time it ticks.
TEST(Win32ClockEventsTest, TheProgramsOtherTimersWakeIt)
{
    ClockFixture f(Away);
    ASSERT_TRUE(f.settles());
    int ticked = 0;
    const auto ticker = forms::Runtime::eventLoop().makeTicker([&] { ++ticked; });
    ticker->start(Quiet);
    ASSERT_TRUE(f.runUntil([&] { return ticked == 2; }, 10 * Quiet));
    EXPECT_EQ(f.wokenFromRest, 2) << "rested between the ticks and woken by each";
}

// Inside the modal loop of a box the program's own loop never runs; the
// clock ticks there, rests, and is woken by the box's messages. A ticker of
// the program's loop (delivered by the box's loop) looks in every 300 ms:
// the clock rests in between unless something else wakes it, and each look's
// own message wakes it.
TEST(Win32ClockEventsTest, InsideABoxsModalLoopTheClockRestsAndMessagesWakeIt)
{
    struct Case {
        const char* what;
        std::function<void(forms::Win32Dialogs&)> open;
        WPARAM close;
    };
    const Case cases[] = {
        {"the message box", [](forms::Win32Dialogs& boxes) { boxes.messageBox("Resting", "Clock test"); }, IDOK},
        {"the input box", [](forms::Win32Dialogs& boxes) { boxes.inputBox("Resting", "Clock test", "text"); },
            IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockFixture f(Away);
        ASSERT_TRUE(f.settles());
        forms::Win32Dialogs boxes(f.form.window);
        int looks = 0;
        int wokenAtFirstLook = -1;
        int ticksAtFirstLook = 0;
        bool wokenInBox = false;
        bool tickedInBox = false;
        const auto look = forms::Runtime::eventLoop().makeTicker([&] {
            const HWND box = ::GetActiveWindow();
            if (!box || box == f.form.window)
                return;
            if (++looks == 1) {
                wokenAtFirstLook = f.wokenFromRest;
                ticksAtFirstLook = f.pointer.ticks;
                return;
            }
            tickedInBox = tickedInBox || f.pointer.ticks > ticksAtFirstLook;
            wokenInBox = f.wokenFromRest > wokenAtFirstLook;
            if (wokenInBox || looks == 12)
                ::PostMessageW(box, WM_COMMAND, c.close, 0);
        });
        look->start(300);
        c.open(boxes);
        look->stop();
        EXPECT_GE(looks, 2) << "the box's loop ran the program's ticker";
        EXPECT_TRUE(tickedInBox) << "the clock ticked inside the box's loop";
        EXPECT_TRUE(wokenInBox) << "a message of the box's loop woke the resting clock";
    }
}

} // namespace

namespace {

// The system's pointer follows the changes itself: with the pointer still
// the clock rests and the system is asked nothing more; a motion onto or off
// a control wakes it, and so does a window of another thread (one whose
// messages this thread never sees, as another program's) coming between.
TEST(Win32ControlPointerTest, ThePointerFollowsTheChangesSoTheClockRests)
{
    for (const POINT at : {Away, OverA}) {
        SCOPED_TRACE("pointer at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        ClockFixture f(at, Follow::AsTheSystemSays);
        ASSERT_TRUE(f.settles());
        const int questions = f.pointer.system().questions();
        EXPECT_TRUE(f.staysAtRest());
        EXPECT_EQ(f.pointer.system().questions(), questions) << "asked while at rest";
    }
}

TEST(Win32ControlPointerTest, MotionsAndWindowsComingBetweenWakeTheRestingClock)
{
    ClockFixture f(Away, Follow::AsTheSystemSays);
    StandInControl& a = f.host->control<StandInControl>("A");
    ASSERT_TRUE(f.settles());
    ::SetCursorPos(OverA.x, OverA.y);
    EXPECT_TRUE(f.runUntil([&] { return a.over; }, 2000)) << "onto A";
    ASSERT_TRUE(f.settles());
    ::SetCursorPos(Away.x, Away.y);
    EXPECT_TRUE(f.runUntil([&] { return !a.over; }, 2000)) << "off A";
    ASSERT_TRUE(f.settles());

    ::SetCursorPos(OverA.x, OverA.y);
    ASSERT_TRUE(f.runUntil([&] { return a.over; }, 2000));
    ASSERT_TRUE(f.settles());
    std::atomic<bool> done = false;
    std::thread other([&] {
        const HWND between = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"",
            WS_POPUP | WS_VISIBLE, OverA.x - 10, OverA.y - 10, 20, 20, nullptr, nullptr, ::GetModuleHandleW(nullptr),
            nullptr);
        while (!done) {
            ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            pump();
        }
        ::DestroyWindow(between);
    });
    EXPECT_TRUE(f.runUntil([&] { return !a.over; }, 3000)) << "another thread's window between";
    EXPECT_TRUE(f.settles());
    done = true;
    other.join();
}

} // namespace
