/*
 * Sends mouse, key and window activation events to a form with two controls, A and B, and compares
 * what each control then has in its log. Every test builds its own ShownForm, which leaves B with
 * the focus and both logs empty, and asserts ok before it goes on. Mouse entries hold the button,
 * the shift mask and a position counted from the control's own corner; key entries hold the key
 * code and the shift mask.
 */
#include "tests/forms_host/HostFixture.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// The form shown and active; input goes through its window, so Qt finds the
// control under the pointer as it does for real input.
struct ShownForm : HostFixture {
    // The logs are cleared last, since loading and activating the form can write entries of their
    // own.
    ShownForm()
        : HostFixture(TwoControls)
    {
        load();
        form.show();
        form.activateWindow();
        ok = QTest::qWaitForWindowActive(&form);
        control("A").log.clear();
        control("B").log.clear();
    }
    using HostFixture::window;
    // The using declaration keeps the base's window(name) visible, which this overload would
    // otherwise hide.
    QWindow* window() { return form.windowHandle(); }
    // Fatal assertions cannot stand in a constructor, so the outcome of the wait is kept for the
    // tests to assert.
    bool ok = false;
};

} // namespace

TEST(ControlInput, ALeftClickIsDownUpAndClickWithPositionsInTheControl)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    // A lies at (20, 10).
    QTest::mouseClick(f.window(), Qt::LeftButton, Qt::ShiftModifier, QPoint(20 + 30, 10 + 12));
    // The press takes the focus before it is delivered.
    EXPECT_EQ(f.control("A").withoutMoves(), (Log{"GotFocus", "MouseDown 1 1 30 12", "MouseUp 1 1 30 12", "Click"}));
    // B had the focus from the start, so it hears of the loss but of nothing else.
    EXPECT_EQ(f.control("B").withoutMoves(), Log{"LostFocus"});
}

TEST(ControlInput, ADoubleClickReplacesTheSecondPress)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    // With the focus already on A and its log emptied, no GotFocus entry precedes the mouse
    // entries.
    f.window("A").setFocus();
    f.control("A").log.clear();
    QTest::mouseDClick(f.window(), Qt::LeftButton, {}, QPoint(60, 30));
    // The second press gives DblClick in place of MouseDown, and its release gives MouseUp without
    // a second Click.
    EXPECT_EQ(f.control("A").withoutMoves(),
        (Log{"MouseDown 1 0 40 20", "MouseUp 1 0 40 20", "Click", "DblClick", "MouseUp 1 0 40 20"}));
}

TEST(ControlInput, OtherButtonsAndReleasesAwayMakeNoClick)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    f.window("A").setFocus();
    f.control("A").log.clear();
    QTest::mouseClick(f.window(), Qt::RightButton, {}, QPoint(60, 30));
    QTest::mouseClick(f.window(), Qt::MiddleButton, Qt::ControlModifier, QPoint(60, 30));
    // A keeps the mouse from press to release, so it gets the MouseUp though the pointer has left
    // it: (300, 200) less A's corner (20, 10) is (280, 190).
    QTest::mousePress(f.window(), Qt::LeftButton, {}, QPoint(60, 30));
    QTest::mouseRelease(f.window(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(f.control("A").withoutMoves(),
        (Log{"MouseDown 2 0 40 20", "MouseUp 2 0 40 20", "MouseDown 4 2 40 20", "MouseUp 4 2 40 20",
            "MouseDown 1 0 40 20", "MouseUp 1 0 280 190"}));
}

TEST(ControlInput, TheCutOffCornerIsNotTheControls)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    // A's corner ellipse is 30 pixels: (2, 2) of A lies outside its region.
    QTest::mouseClick(f.window(), Qt::LeftButton, {}, QPoint(20 + 2, 10 + 2));
    // The corner's arc has its centre at (15, 15) and radius 15; (2, 2) is 13 off each way, and
    // 169 + 169 exceeds 225. An empty log also shows that the press did not give A the focus.
    EXPECT_EQ(f.control("A").withoutMoves(), Log{});
}

TEST(ControlInput, KeysGiveKeyCodesCharactersAndShift)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    // B has the focus: it comes first in tab order.
    QTest::keyClick(f.window(), Qt::Key_Space);
    QTest::keyClick(f.window(), Qt::Key_Return);
    // Shift is a key of its own here: its KeyDown 16 comes before the letter's and its KeyUp
    // after.
    QTest::keyClick(f.window(), 'A', Qt::ShiftModifier);
    // F5 types no character, so no KeyPress comes between its KeyDown and KeyUp.
    QTest::keyClick(f.window(), Qt::Key_F5);
    EXPECT_EQ(f.control("B").log,
        (Log{"KeyDown 32 0", "KeyPress 32", "KeyUp 32 0", "KeyDown 13 0", "KeyPress 13", "KeyUp 13 0", "KeyDown 16 1",
            "KeyDown 65 1", "KeyPress 65", "KeyUp 65 1", "KeyUp 16 0", "KeyDown 116 0", "KeyUp 116 0"}));
    EXPECT_EQ(f.control("A").log, Log{});
}

TEST(ControlInput, AHeldKeyRepeatsItsPressOnly)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    QTest::sendKeyEvent(QTest::Press, f.window(), Qt::Key_Space, QStringLiteral(" "), {});
    // The last argument marks the event as auto-repeat: such a release is left out of the log,
    // while such a press gives KeyDown and KeyPress again.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, {}, QStringLiteral(" "), true);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" "), true);
    QApplication::sendEvent(&f.window("B"), &repeatRelease);
    QApplication::sendEvent(&f.window("B"), &repeatPress);
    QTest::sendKeyEvent(QTest::Release, f.window(), Qt::Key_Space, QStringLiteral(" "), {});
    EXPECT_EQ(f.control("B").log, (Log{"KeyDown 32 0", "KeyPress 32", "KeyDown 32 0", "KeyPress 32", "KeyUp 32 0"}));
}

TEST(ControlInput, TabMovesTheFocusInTabOrder)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    // The press moves the focus; the release reaches the control it went to.
    QTest::keyClick(f.window(), Qt::Key_Tab);
    EXPECT_EQ(f.control("B").log, Log{"LostFocus"});
    EXPECT_EQ(f.control("A").log, (Log{"GotFocus", "KeyUp 9 0"}));
    // From A, the last in tab order, the focus wraps round to B.
    QTest::keyClick(f.window(), Qt::Key_Tab);
    EXPECT_EQ(f.control("B").log, (Log{"LostFocus", "GotFocus", "KeyUp 9 0"}));
}

TEST(ControlInput, AnotherActiveWindowLeavesTheFocusWithTheControl)
{
    ShownForm f;
    ASSERT_TRUE(f.ok);
    QWidget other;
    other.setGeometry(600, 400, 100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    // Neither leaving the form nor coming back counts as a focus change for B.
    EXPECT_EQ(f.control("B").log, Log{});

    // The focus moved while the form was not active: the controls hear of it.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // In an inactive window this only picks the widget that takes the focus at the next
    // activation.
    f.window("A").setFocus();
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    EXPECT_EQ(f.control("B").log, Log{"LostFocus"});
    EXPECT_EQ(f.control("A").log, Log{"GotFocus"});
}
