/*
 * Checks the clock behind the controls' polls: its ticks fall on a fixed grid, it rests while
 * nothing changes, and a change wakes it. RestFixture shows a form with two controls under a
 * simulated pointer that counts the ticks. The tests wait until the clock rests, change one thing,
 * and then look at the tick count, the time a tick was due or the control's log. The wait has to
 * come first, since a clock still ticking would notice the change without being woken.
 */
#include "styled_button/StylerButton.h"
#include "styled_button/StylerButtonEvents.h"
#include "tests/forms_host/HostFixture.h"
#include "tests/styled_button_control/StylerButtonProbe.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using forms::host::ControlClock;
using namespace std::chrono_literals;

namespace {

constexpr int Interval = StandInControl::tmrCheckInterval;
// Six ticks' worth: long enough for a clock that did not rest to show it.
constexpr int Quiet = 6 * Interval;

// The middle of A (20, 10, 160 x 40) and of B (20, 60, 120 x 30) on the form
// at (100, 50), and a point off the form.
const QPoint OverA(100 + 100, 50 + 30);
const QPoint OverB(100 + 80, 50 + 75);
const QPoint Away(20, 20);

// TwoControls on a pointer that hears of every change, shown and left to
// settle with the pointer at `at`.
struct RestFixture : HostFixture {
    // The pointer is set up before the controls are loaded and the form shown, so the first poll
    // already finds it in place.
    explicit RestFixture(QPoint at)
        : HostFixture(TwoControls)
    {
        pointer->follows = true;
        pointer->moveTo(at);
        load();
        form.show();
    }

    // Runs the event loop until the clock rests, for two seconds at most; false means it never
    // did.
    bool settles()
    {
        return QTest::qWaitFor([&] { return host->clock().isResting(Interval); }, 2000);
    }
    // Whether the clock stays without a tick for a while.
    bool staysAtRest()
    {
        // The count is compared as well as the state, since a clock that ticked during the wait
        // and rested again would pass on the state alone.
        const int ticks = pointer->ticks;
        QTest::qWait(Quiet);
        return pointer->ticks == ticks && host->clock().isResting(Interval);
    }
};

} // namespace

TEST(ControlClock, TheNextTickFallsOnTheFirstGridPointAfterTheLastTickAndNotBeforeNow)
{
    // Ticks are numbered by grid point, number n being due n periods after the start. The next one
    // is the larger of lastTick + 1 and the time divided by the period, rounded up. With 50 ms,
    // 1234 ms and last tick 3 this gives the larger of 4 and 25; 170 ms and last tick 2 give 4, so
    // point 3 at 150 ms is left out.
    struct Case {
        std::chrono::nanoseconds sinceStart;
        std::int64_t lastTick;
        std::int64_t next;
    };
    const Case cases[] = {
        {0ns, 0, 1}, // just started: one period later
        {30ms, 0, 1}, {50ms, 0, 1}, // on a grid point: that one
        {50ms, 1, 2}, // ... unless it has ticked already
        {50ms + 1ns, 1, 2}, {1234ms, 3, 25}, // after a rest: the first point from now on, 1250 ms
        {1250ms, 3, 25}, {1250ms + 1ns, 3, 26}, {170ms, 2, 4}, // a late tick leaves out the point it passed
        {110ms, 2, 3}, // woken right after a tick: the next point
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlClock::nextGridTick(c.sinceStart, 50ms, c.lastTick), c.next)
            << "since start " << c.sinceStart.count() << " ns, last tick " << c.lastTick;
}

TEST(ControlClock, AtRestWithThePointerStillTheClockDoesNotTick)
{
    for (const QPoint at : {Away, OverA, OverB}) {
        RestFixture f(at);
        ASSERT_TRUE(f.settles()) << "pointer at " << at.x() << "," << at.y();
        EXPECT_TRUE(f.staysAtRest()) << "pointer at " << at.x() << "," << at.y();
        // Rest is the clock's own affair: for the controls the timer still counts as running.
        EXPECT_TRUE(f.host->clock().isTicking(Interval)) << "resting is still ticking to the controls";
    }
}

TEST(ControlClock, ASourceThatCannotFollowChangesKeepsTheClockTicking)
{
    RestFixture f(OverA);
    // The fixture has turned this on, so it is taken back here, after the form is shown.
    f.pointer->follows = false;
    const int ticks = f.pointer->ticks;
    QTest::qWait(Quiet);
    EXPECT_FALSE(f.host->clock().isResting(Interval));
    // Six periods pass, but three ticks are enough, which leaves room for a slow machine.
    EXPECT_GE(f.pointer->ticks, ticks + 3);
}

TEST(ControlClock, ACrossingAfterARestIsSeenOnTheFirstGridPointAfterIt)
{
    RestFixture f(Away);
    StandInControl& a = f.control("A");
    ASSERT_TRUE(f.settles());
    // Any tick's due time lies on the grid, so this one serves as the origin for the checks below.
    const ControlClock::Clock::time_point gridPoint = *f.host->clock().lastTickDue(Interval);
    std::vector<ControlClock::Clock::time_point> seen;
    // Keeps the time the tick was due and not the time of the call, which may come later by any
    // delay in the event loop.
    a.onCrossing = [&] { seen.push_back(*f.host->clock().lastTickDue(Interval)); };

    for (const QPoint to : {OverA, Away}) {
        // Several periods of rest first, so that ticking on from where the
        // clock stopped would come too early.
        QTest::qWait(Quiet);
        const auto before = ControlClock::Clock::now();
        // The crossing happens somewhere between the two clock readings, so the lower bound below
        // uses the first and the upper bound the second. For a period of 50 ms and a crossing at
        // 1234 ms the tick is due at 1250: not before 1234, and one period earlier, 1200, is.
        f.pointer->moveTo(to);
        const auto after = ControlClock::Clock::now();
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == (to == OverA ? 1u : 2u); }, 2000));
        const ControlClock::Clock::time_point due = seen.back();
        EXPECT_EQ((due - gridPoint) % std::chrono::milliseconds(Interval), 0ns) << "on the grid the clock began";
        EXPECT_GE(due, before) << "not before the crossing";
        EXPECT_LT(due - std::chrono::milliseconds(Interval), after) << "on the first grid point after it";
        ASSERT_TRUE(f.settles()) << "and at rest again";
    }
    // The log gives screen coordinates: OverA is (200, 80) and Away is (20, 20).
    EXPECT_EQ(std::vector<std::string>(a.log.end() - 2, a.log.end()),
        (std::vector<std::string>{"MouseEnters 200 80", "MouseLeaves 20 20"}));
}

TEST(ControlClock, ChangesUnderAStillPointerWakeThePoll)
{
    using Step = std::function<void(RestFixture&, QWidget & above)>;
    // `prepare` runs before the clock comes to rest and `change` after it, so the change alone can
    // wake the clock.
    struct Case {
        const char* what;
        Step prepare;
        Step change;
    };
    const Step nothing = [](RestFixture&, QWidget&) {};
    const Case cases[] = {
        {"another window covers the form", nothing, [](RestFixture& f, QWidget&) { f.pointer->cover(true); }},
        {"a widget is shown above A", nothing, [](RestFixture&, QWidget& above) { above.show(); }},
        {"B is moved over A", nothing, [](RestFixture& f, QWidget&) { f.window("B").move(20, 10); }},
        {"B, lying under A, is raised above it",
            [](RestFixture& f, QWidget&) {
                // B gets A's exact place but lies under it, so the pointer is still over A until B
                // is raised.
                f.window("B").setGeometry(20, 10, 160, 40);
                f.window("B").lower();
            },
            [](RestFixture& f, QWidget&) { f.window("B").raise(); }},
    };
    for (const Case& c : cases) {
        RestFixture f(OverA);
        // A child made after its form was shown stays hidden until show(). It is declared after
        // the fixture and so destroyed first, which takes it off the form before the form would
        // delete it.
        QWidget above(&f.form);
        // Covers the pointer, which is at (100, 30) on the form.
        above.setGeometry(90, 20, 40, 20);
        c.prepare(f, above);
        StandInControl& a = f.control("A");
        ASSERT_TRUE(QTest::qWaitFor([&] { return a.over; }, 2000)) << c.what;
        ASSERT_TRUE(f.settles()) << c.what;
        c.change(f, above);
        // Checked before the event loop runs again, so the change itself must have woken the
        // clock.
        EXPECT_FALSE(f.host->clock().isResting(Interval)) << c.what;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !a.over; }, 2000)) << c.what;
        // The pointer has not moved, so the control is left at the same point where it was
        // entered.
        EXPECT_EQ(a.log.back(), "MouseLeaves 200 80") << c.what;
        EXPECT_TRUE(f.settles()) << c.what << ", and at rest again";
    }
}

TEST(ControlClock, EnablingAButtonUnderTheRestingPointerWakesItsPoll)
{
    // Declared before the fixture, so it outlives the button that holds a pointer to it.
    struct Enters final : styled_button::StylerButtonEvents {
        void MouseEnters(std::int32_t x, std::int32_t y) override { seen.push_back({x, y}); }
        std::vector<QPoint> seen;
    } events;
    // In pixels the button lies at (20, 10) and measures 160 x 40, so OverA is its middle too.
    HostFixture f(R"(Begin Form Form1
    Begin StylerButton StylerButton1
        Left = 300
        Top = 150
        Width = 2400
        Height = 600
        Enabled = False
    End
End
)");
    // The kind has to be known before load() meets it in the design.
    f.host->addKind<styled_button::StylerButton>("StylerButton");
    f.pointer->follows = true;
    f.pointer->moveTo(OverA);
    f.load();
    f.form.show();
    auto& button = f.host->control<styled_button::StylerButton>("StylerButton1");
    button.setEvents(&events);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.host->clock().isResting(Interval); }, 2000))
        << "a disabled button's poll does nothing, and rests";
    QTest::qWait(Quiet);
    // The pointer has been over the button all along, but a disabled one reports no entry.
    EXPECT_TRUE(events.seen.empty());
    button.setEnabled(control::BooleanTrue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.seen.empty(); }, 2000));
    // One entry exactly, at the pointer's place, though the pointer never moved.
    EXPECT_EQ(events.seen, (std::vector<QPoint>{OverA}));
    EXPECT_EQ(styled_button::StylerButtonProbe::mouseOver(button), control::BooleanTrue);
}
