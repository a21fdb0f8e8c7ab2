/*
 * Calls the button's input handlers directly, as a host would, and checks the outcome in three
 * places: the events logged, the internal flags read through StylerButtonProbe, and the number of
 * redraws. The host is a FakeSite, whose pointer and timer are plain fields, so a test moves the
 * pointer and then calls tmrCheck_Timer itself to make a tick. Flags are -1 for set and 0 for
 * clear.
 */
#include "styled_button/StylerButton.h"
#include "tests/styled_button_control/EventLog.h"
#include "tests/styled_button_control/FakeSite.h"
#include "tests/styled_button_control/StylerButtonProbe.h"

#include <gtest/gtest.h>

#include <cstring>

using styled_button::StylerButton;
using styled_button::StylerButtonProbe;
using Events = std::vector<std::string>;

namespace {

// Space is given to KeyDown and KeyUp as a key code, Enter to KeyPress as a character.
constexpr std::int16_t Space = 32;
constexpr std::int16_t Enter = 13;

// The site comes before the button because the button is built on it: members are constructed in
// this order and destroyed in reverse.
struct StylerButtonInputTest : testing::Test {
    FakeSite site;
    StylerButton button{site};
    EventLog events;

    // InitProperties gives the button its starting values, enabled among them, and switches the
    // timer on. The redraws it causes stay in the count.
    void SetUp() override
    {
        button.setEvents(&events);
        button.InitProperties();
        site.changes.clear();
    }

    // A running total since the site was made, so tests note it beforehand and compare
    // differences.
    int redraws() const { return site.window.regionsInstalled; }

    // The code is a copy here, so a handler's change to it affects the button but is not seen by
    // the test. A test that wants to see the change calls the button with its own variables.
    void keyDown(std::int16_t code)
    {
        std::int16_t shift = 0;
        button.KeyDown(code, shift);
    }
    void keyUp(std::int16_t code)
    {
        std::int16_t shift = 0;
        button.KeyUp(code, shift);
    }
    void keyPress(std::int16_t ascii) { button.KeyPress(ascii); }
    void mouseDown(std::int16_t which, float x = 10, float y = 5)
    {
        std::int16_t shift = 0;
        button.MouseDown(which, shift, x, y);
    }
    void mouseUp(std::int16_t which, float x = 10, float y = 5)
    {
        std::int16_t shift = 0;
        button.MouseUp(which, shift, x, y);
    }
};

// True is -1. A value of 1 is not zero, yet these handlers ignore input just as they do for 0.
TEST_F(StylerButtonInputTest, NothingHappensUnlessEnabledIsExactlyTrue)
{
    for (const control::Boolean enabled : {control::Boolean(0), control::Boolean(1)}) {
        SCOPED_TRACE(enabled);
        button.setEnabled(enabled);
        events.events.clear();
        // Read after setEnabled, so that a redraw made by the setter itself is not counted.
        const int before = redraws();

        button.Click();
        button.DblClick();
        button.GotFocus();
        keyDown(Space);
        keyPress(Enter);
        mouseDown(1);
        std::int16_t b = 1, s = 0;
        float x = 1, y = 1;
        button.MouseMove(b, s, x, y);

        EXPECT_TRUE(events.events.empty());
        EXPECT_EQ(StylerButtonProbe::hasFocus(button), 0);
        EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
        EXPECT_EQ(redraws(), before);
    }
}

// Each KeyDown redraws, even the repeat that finds the button already pressed. The event list also
// proves that no Click follows the release.
TEST_F(StylerButtonInputTest, SpaceBarPressesAndReleasesWithoutAClick)
{
    button.GotFocus();
    int before = redraws();

    keyDown(Space);
    EXPECT_EQ(StylerButtonProbe::pressed(button), -1);
    EXPECT_EQ(redraws(), before + 1);
    keyDown(Space); // auto-repeat
    EXPECT_EQ(redraws(), before + 2);
    keyUp(Space);
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
    EXPECT_EQ(redraws(), before + 3);

    EXPECT_EQ(events.events, (Events{"KeyDown 32 0", "KeyDown 32 0", "KeyUp 32 0"}));
}

TEST_F(StylerButtonInputTest, OtherKeysRaiseTheirEventsOnly)
{
    const int before = redraws();
    keyDown(65);
    keyUp(65);
    EXPECT_EQ(events.events, (Events{"KeyDown 65 0", "KeyUp 65 0"}));
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
    EXPECT_EQ(redraws(), before);
}

// KeyPress has to come first: its handler can still change the character, and with it whether a
// Click follows.
TEST_F(StylerButtonInputTest, EnterRaisesKeyPressThenClickWithoutPressing)
{
    const int before = redraws();
    keyPress(Enter);
    EXPECT_EQ(events.events, (Events{"KeyPress 13", "Click"}));
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
    EXPECT_EQ(redraws(), before);
}

// The button raises the event first and then acts on what the handler left in the arguments. Enter
// turned into 0 gives no Click, and a space bar turned into 0 does not press.
TEST_F(StylerButtonInputTest, HandlersChangeWhatTheButtonDoesThroughTheirArguments)
{
    events.onKeyPress = [](std::int16_t& ascii) { ascii = 0; };
    keyPress(Enter);
    EXPECT_EQ(events.events, Events{"KeyPress 13"});

    events.events.clear();
    events.onKeyDown = [](std::int16_t& code, std::int16_t&) { code = 0; };
    keyDown(Space);
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);

    // And the other way: a letter turned into the space bar presses.
    events.onKeyDown = [](std::int16_t& code, std::int16_t&) { code = Space; };
    keyDown(65);
    EXPECT_EQ(StylerButtonProbe::pressed(button), -1);

    // The caller's own variables are the ones the handler changed.
    events.onMouseDown = [](std::int16_t& which, std::int16_t& shift, float& x, float& y) {
        which = 2;
        shift = 1;
        x = 99;
        y = 98;
    };
    // Releases the press left by the step above, so that the last check speaks of the mouse alone:
    // button 1 was turned into 2, which does not press.
    keyUp(Space);
    std::int16_t which = 1, shift = 0;
    float x = 3, y = 4;
    button.MouseDown(which, shift, x, y);
    EXPECT_EQ(which, 2);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 98);
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
}

// Button 2 raises its events but causes neither a press nor a redraw. Button 1 redraws once when
// pressed and once when released.
TEST_F(StylerButtonInputTest, OnlyTheLeftButtonPresses)
{
    int before = redraws();
    mouseDown(2, 20, 10);
    mouseUp(2, 20, 10);
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
    EXPECT_EQ(redraws(), before);
    EXPECT_EQ(events.events, (Events{"MouseDown 2 0 20 10", "MouseUp 2 0 20 10"}));

    mouseDown(1);
    EXPECT_EQ(StylerButtonProbe::pressed(button), -1);
    EXPECT_EQ(redraws(), before + 1);
    mouseUp(1);
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
    EXPECT_EQ(redraws(), before + 2);
    button.Click();
    button.DblClick();
    EXPECT_EQ(events.events.back(), "DoubleClick");
    EXPECT_EQ(events.events[events.events.size() - 2], "Click");
}

// A LostFocus that arrives while the button is disabled is ignored, so the flag stays at -1 until
// another one arrives after enabling.
TEST_F(StylerButtonInputTest, FocusFlagFollowsFocusOnlyWhileEnabled)
{
    int before = redraws();
    button.GotFocus();
    EXPECT_EQ(StylerButtonProbe::hasFocus(button), -1);
    EXPECT_EQ(redraws(), before + 1);

    button.setEnabled(0);
    button.LostFocus();
    EXPECT_EQ(StylerButtonProbe::hasFocus(button), -1);

    button.setEnabled(-1);
    before = redraws();
    button.LostFocus();
    EXPECT_EQ(StylerButtonProbe::hasFocus(button), 0);
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(StylerButtonInputTest, HoverPollReportsEnteringAndLeavingInScreenCoordinatesAfterRedrawing)
{
    // Both start at values the checks below reject, so an onEvent that never ran would fail the
    // test.
    int redrawsSeen = -1;
    bool timerSeen = true;
    events.onEvent = [&] {
        redrawsSeen = redraws();
        timerSeen = site.timer;
    };
    const int before = redraws();
    site.pointAt(20, 10); // the control's top-left corner is at (300, 200)

    button.tmrCheck_Timer();

    EXPECT_EQ(events.events, Events{"MouseEnters 320 210"});
    EXPECT_EQ(StylerButtonProbe::mouseOver(button), -1);
    EXPECT_EQ(StylerButtonProbe::cursor(button), (raster::Point{320, 210}));
    EXPECT_EQ(redrawsSeen, before + 1); // the new look is drawn before the host hears of it
    EXPECT_FALSE(timerSeen); // no tick can start inside the handler
    EXPECT_TRUE(site.timer);

    // Set in screen coordinates this time. (5, 6) lies outside the button, whose corner is at
    // (300, 200), and MouseLeaves reports that outside point.
    site.pointer = {5, 6};
    button.tmrCheck_Timer();
    EXPECT_EQ(events.events, (Events{"MouseEnters 320 210", "MouseLeaves 5 6"}));
    EXPECT_EQ(StylerButtonProbe::mouseOver(button), 0);
    EXPECT_EQ(redrawsSeen, before + 2);
    EXPECT_FALSE(timerSeen);
    EXPECT_TRUE(site.timer);
}

// The first tick takes in the pointer's new place, and only the second is judged. Even an idle
// tick switches the timer off and on again, hence {false, true}.
TEST_F(StylerButtonInputTest, TickThatFindsNothingChangedDrawsNothing)
{
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over);
        if (over) {
            site.pointAt(84, 20);
        } else {
            site.pointer = {0, 0};
        }
        button.tmrCheck_Timer(); // settles the flag
        events.events.clear();
        site.timerSwitches.clear();
        const int before = redraws();
        // The pixels are compared as well as the redraw count, so drawing that installed no region
        // would show up too.
        const raster::Image image = site.imageSurface().image();

        button.tmrCheck_Timer();

        EXPECT_EQ(redraws(), before);
        EXPECT_EQ(std::memcmp(image.bits(), site.imageSurface().image().bits(),
                      std::size_t(image.width()) * std::size_t(image.height()) * 4),
            0);
        EXPECT_TRUE(events.events.empty());
        EXPECT_EQ(site.timerSwitches, (std::vector<bool>{false, true}));
    }
}

// The hit test goes by the window found under the point, not by the button's rectangle. Once
// uncovered, the point (84, 20) is reported as 300 + 84 = 384 and 200 + 20 = 220.
TEST_F(StylerButtonInputTest, CutOffCornersAndCoveringWindowsCountAsOffTheButton)
{
    button.setRoundedValue(41);
    site.pointAt(1, 1); // inside the rectangle, outside the rounded region
    button.tmrCheck_Timer();
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(StylerButtonProbe::mouseOver(button), 0);

    site.covered = true;
    site.pointAt(84, 20);
    button.tmrCheck_Timer();
    EXPECT_TRUE(events.events.empty());

    site.covered = false;
    button.tmrCheck_Timer();
    EXPECT_EQ(events.events, Events{"MouseEnters 384 220"});
}

// A tick on a disabled button leaves the timer running without switching it, which is why polling
// goes on and the pointer is noticed on the first tick after enabling.
TEST_F(StylerButtonInputTest, DisabledButtonKeepsPollingWithoutActingAndEntersOnceEnabled)
{
    button.setEnabled(0);
    site.pointAt(84, 20);
    site.timerSwitches.clear();
    const int before = redraws();

    button.tmrCheck_Timer();
    button.tmrCheck_Timer();

    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(StylerButtonProbe::mouseOver(button), 0);
    EXPECT_TRUE(site.timerSwitches.empty());
    EXPECT_TRUE(site.timer);
    EXPECT_EQ(redraws(), before);

    button.setEnabled(-1);
    button.tmrCheck_Timer();
    EXPECT_EQ(events.events, Events{"MouseEnters 384 220"});
}

// The poll only asks that Enabled is not zero, so 1 still yields MouseEnters although the same
// value blocks keys and clicks.
TEST_F(StylerButtonInputTest, PollRunsForAnyNonZeroEnabledThatInputIgnores)
{
    button.setEnabled(1);
    site.pointAt(84, 20);
    button.tmrCheck_Timer();
    EXPECT_EQ(events.events, Events{"MouseEnters 384 220"});
}

// The error passes out of the tick before the timer is switched on again, so no further tick
// follows by itself.
TEST_F(StylerButtonInputTest, FailingPointerQueryEndsTheTickWithThePollOff)
{
    site.failCursor = true;
    EXPECT_THROW(button.tmrCheck_Timer(), std::runtime_error);
    EXPECT_FALSE(site.timer);
    EXPECT_TRUE(events.events.empty());
}

} // namespace
