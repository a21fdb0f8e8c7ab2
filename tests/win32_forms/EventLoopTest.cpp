#include "backends/win32/forms/Win32Backend.h"
#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The loop start() hands the forms runtime, run to its quit. A ticker that
// quits with -1 after five seconds ends a run whose own quit never comes.
struct Win32EventLoopTest : ::testing::Test {
    Win32EventLoopTest()
        : loop((forms::win32::start("Win32FormsTest"), forms::Runtime::eventLoop()))
    {
    }
    int run()
    {
        const std::unique_ptr<forms::EventLoop::Ticker> guard = loop.makeTicker([this] { loop.quit(-1); });
        guard->start(5000);
        return loop.run(forms::EventLoop::Accessibility::None);
    }

    forms::EventLoop& loop;
};

TEST_F(Win32EventLoopTest, PostedStepsRunInOrderAndStepsTheyPostRunAfterThem)
{
    std::string ran;
    loop.post([&] {
        ran += 'a';
        loop.post([&] {
            ran += 'c';
            loop.post([&] {
                ran += 'd';
                loop.quit(7);
            });
        });
    });
    loop.post([&] { ran += 'b'; });
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(ran, "abcd");
}

TEST_F(Win32EventLoopTest, RunReturnsTheStatusQuitWasGiven)
{
    for (const int status : {0, 1, 13, 53, 255, -1073741510}) {
        SCOPED_TRACE(status);
        loop.post([&] { loop.quit(status); });
        EXPECT_EQ(run(), status);
    }
}

// Three tickers at once, each stopping itself from its own tick once it has
// ticked its count, and one destroyed while started. Tick k (from 1) of a
// ticker started at t0 is due at t0 + k * interval: never before it, and,
// on a loop that has nothing else to do, well within one slack of it.
TEST_F(Win32EventLoopTest, TickersTickAtTheirIntervalsUntilStoppedOrDestroyed)
{
    struct Ticking {
        int interval;
        std::size_t count;
        std::unique_ptr<forms::EventLoop::Ticker> ticker;
        Clock::time_point started;
        std::vector<Clock::time_point> ticks;
        bool activeInTick = false;
    };
    Ticking tickings[] = {{15, 12, {}, {}, {}}, {40, 5, {}, {}, {}}, {110, 2, {}, {}, {}}};
    const auto allDone = [&] {
        for (const Ticking& t : tickings)
            if (t.ticker->isActive())
                return false;
        return true;
    };
    // Once every ticker has stopped, the loop runs on for three of the
    // longest intervals, in which no stopped ticker may tick.
    std::unique_ptr<forms::EventLoop::Ticker> ending = loop.makeTicker([&] { loop.quit(0); });
    for (Ticking& t : tickings) {
        t.ticker = loop.makeTicker([&t, &ending, &allDone] {
            t.ticks.push_back(Clock::now());
            t.activeInTick = t.ticker->isActive();
            if (t.ticks.size() == t.count) {
                t.ticker->stop();
                if (allDone())
                    ending->start(330);
            }
        });
        t.started = Clock::now();
        t.ticker->start(t.interval);
        EXPECT_TRUE(t.ticker->isActive());
    }
    int destroyedTicks = 0;
    std::unique_ptr<forms::EventLoop::Ticker> destroyed = loop.makeTicker([&] { ++destroyedTicks; });
    destroyed->start(10);
    destroyed.reset();

    ASSERT_EQ(run(), 0) << "the guard ended the run: the tickers did not finish";
    EXPECT_EQ(destroyedTicks, 0);
    const milliseconds slack(150);
    for (const Ticking& t : tickings) {
        SCOPED_TRACE(t.interval);
        EXPECT_TRUE(t.activeInTick);
        EXPECT_FALSE(t.ticker->isActive());
        ASSERT_EQ(t.ticks.size(), t.count) << "a stopped ticker ticked again";
        for (std::size_t k = 1; k <= t.count; ++k) {
            const Clock::time_point due = t.started + milliseconds(t.interval * int(k));
            EXPECT_GE(t.ticks[k - 1], due) << "tick " << k << " came early";
            EXPECT_LT(t.ticks[k - 1], due + slack) << "tick " << k << " came late";
        }
    }
}

// A ticker started again counts from the new start: its next tick is one new
// interval after it, not at the old due time.
TEST_F(Win32EventLoopTest, ARestartedTickerCountsFromTheRestart)
{
    std::vector<Clock::time_point> ticks;
    std::unique_ptr<forms::EventLoop::Ticker> ticker = loop.makeTicker([&] {
        ticks.push_back(Clock::now());
        loop.quit(0);
    });
    Clock::time_point restarted;
    std::unique_ptr<forms::EventLoop::Ticker> restarter = loop.makeTicker([&] {
        restarter->stop();
        restarted = Clock::now();
        ticker->start(200);
    });
    ticker->start(60);
    restarter->start(30);
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_GE(ticks[0], restarted + milliseconds(200));
}

} // namespace
