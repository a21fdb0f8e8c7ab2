#include "platform/host/ControlClock.h"

#include "tests/forms_core/FakeBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::host::ControlClock;
using namespace std::chrono_literals;

namespace {

// A pointer the test moves; it follows every change unless told otherwise.
struct StillPointer final : forms::host::ControlPointer {
    raster::Point position(bool) override { return at; }
    raster::Hwnd controlWindowAt(raster::Point) override { return 0; }
    void beginTick() override { ++ticks; }
    bool followsChanges() const override { return follows; }
    void move(raster::Point to)
    {
        at = to;
        changed();
    }
    raster::Point at;
    bool follows = true;
    int ticks = 0;
};

// A control's timer as the clock sees it; each tick is logged with the loop's
// time since the clock was made.
struct Poll final : ControlClock::Member {
    Poll(std::string name, int interval, std::vector<std::string>& log)
        : name(std::move(name))
        , interval(interval)
        , log(log)
    {
    }
    bool timerEnabled() const override { return enabled; }
    int timerInterval() const override { return interval; }
    bool tick() override
    {
        log.push_back(name + " " + std::to_string(at()));
        if (onTick)
            onTick();
        return quiet;
    }

    std::string name;
    int interval;
    std::vector<std::string>& log;
    bool enabled = true;
    bool quiet = true;
    std::function<long()> at;
    std::function<void()> onTick;
};

struct ClockFixture {
    ClockFixture()
        : start(loop.now)
        , clock(
              pointer, [this](std::function<void()> tick) { return loop.makeTicker(std::move(tick)); },
              [this] { return loop.now; })
    {
    }
    // Milliseconds since the clock was made.
    long sinceStart() const
    {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(loop.now - start).count());
    }
    Poll& poll(const std::string& name, int interval, bool enabled = true)
    {
        polls.push_back(std::make_unique<Poll>(name, interval, log));
        Poll& p = *polls.back();
        p.enabled = enabled;
        p.at = [this] { return sinceStart(); };
        clock.add(p);
        return p;
    }
    // The loop's time is at 0 ms since the start.
    forms_test::FakeEventLoop loop;
    forms_test::FakeEventLoop::Clock::time_point start;
    StillPointer pointer;
    ControlClock clock;
    std::vector<std::unique_ptr<Poll>> polls;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST(ControlClockCore, TimersOfOneIntervalTickTogetherOnItsGridInTheOrderAdded)
{
    ClockFixture f;
    f.pointer.follows = false;
    Poll& a = f.poll("a", 50);
    f.poll("slow", 120);
    f.poll("b", 50);
    f.loop.advance(130ms);
    EXPECT_EQ(f.log, (Log{"a 50", "b 50", "a 100", "b 100", "slow 120"}));
    EXPECT_EQ(f.clock.lastTickDue(50), f.start + 100ms);

    // Switched off, a timer leaves the ticks of its interval; the last one
    // off stops the interval.
    f.log.clear();
    a.enabled = false;
    f.clock.timerSwitched();
    f.loop.advance(20ms); // to 150
    EXPECT_EQ(f.log, (Log{"b 150"}));
    f.polls[2]->enabled = false;
    f.clock.timerSwitched();
    EXPECT_FALSE(f.clock.isTicking(50));
    EXPECT_TRUE(f.clock.isTicking(120));

    // Switched on again at 170, the interval starts a grid from then.
    f.log.clear();
    f.loop.advance(20ms);
    a.enabled = true;
    f.clock.timerSwitched();
    f.loop.advance(100ms); // to 270
    EXPECT_EQ(f.log, (Log{"a 220", "slow 240", "a 270"})) << "a at 170 + 50 and + 100, slow on its own grid";
}

TEST(ControlClockCore, AQuietTickWithNothingChangedRestsUntilAWakeAndThenTicksOnTheGrid)
{
    ClockFixture f;
    f.poll("a", 50);
    f.loop.advance(60ms);
    EXPECT_EQ(f.log, (Log{"a 50"}));
    EXPECT_TRUE(f.clock.isResting(50));
    EXPECT_TRUE(f.clock.isTicking(50)) << "resting is still ticking to the controls";
    f.loop.advance(2s);
    EXPECT_EQ(f.log, (Log{"a 50"})) << "no tick while resting";

    // Woken at 2060: the next tick falls on the grid, at 2100.
    f.pointer.move({5, 5});
    EXPECT_FALSE(f.clock.isResting(50));
    f.loop.advance(100ms); // to 2160
    EXPECT_EQ(f.log, (Log{"a 50", "a 2100"}));
    EXPECT_TRUE(f.clock.isResting(50)) << "and at rest again";

    // Woken on a grid point itself (2200): the tick comes at once.
    f.loop.advance(40ms);
    f.clock.wake();
    f.loop.advance(0ms);
    EXPECT_EQ(f.log.back(), "a 2200");
}

TEST(ControlClockCore, NoRestWhileAnythingCouldMakeTheNextPollFindOtherwise)
{
    struct Case {
        const char* what;
        std::function<void(ClockFixture&, Poll&)> prepare;
    };
    const Case cases[] = {
        {"a poll that was not quiet", [](ClockFixture&, Poll& p) { p.quiet = false; }},
        {"a source that cannot follow changes", [](ClockFixture& f, Poll&) { f.pointer.follows = false; }},
        {"a wake during the tick", [](ClockFixture& f, Poll& p) { p.onTick = [&f] { f.clock.wake(); }; }},
        {"the pointer moving during the tick",
            [](ClockFixture& f, Poll& p) { p.onTick = [&f] {
                                               f.pointer.move({f.pointer.at.x + 1, 0});
                                           }; }},
    };
    for (const Case& c : cases) {
        ClockFixture f;
        Poll& p = f.poll("a", 50);
        c.prepare(f, p);
        f.loop.advance(200ms);
        EXPECT_EQ(f.log, (Log{"a 50", "a 100", "a 150", "a 200"})) << c.what;
        EXPECT_FALSE(f.clock.isResting(50)) << c.what;
        EXPECT_EQ(f.pointer.ticks, 4) << c.what << ": the source hears of every tick";
    }
}

TEST(ControlClockCore, OneIntervalRestingLeavesTheOthersTicking)
{
    ClockFixture f;
    f.poll("quiet", 50);
    Poll& busy = f.poll("busy", 80);
    busy.quiet = false;
    f.loop.advance(170ms);
    EXPECT_EQ(f.log, (Log{"quiet 50", "busy 80", "busy 160"}));
    EXPECT_TRUE(f.clock.isResting(50));
    EXPECT_FALSE(f.clock.isResting(80));
}
