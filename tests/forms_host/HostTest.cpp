#include "backends/qt/widgets/Form.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignText.h"
#include "platform/forms/Runtime.h"
#include "platform/runtime/RunTimeError.h"
#include "styled_button/StylerButton.h"
#include "tests/forms_host/HostFixture.h"

#include <QTest>

#include <gtest/gtest.h>

using forms::DesignError;
using forms::host::UserControlHost;

TEST(UserControlHost, PlacesEachControlAndLoadsItsBag)
{
    // The first block gives its size in Width and Height: 2535 / 15 = 169 and 615 / 15 = 41. The
    // second has only extents, in hundredths of a millimetre, which at 96 dots per inch give 4260
    // * 96 / 2540 = 161 and 1085 * 96 / 2540 = 41.
    HostFixture f(R"(Begin Form Form1
    Begin StandIn StylerButton1
        Left = 360
        Top = 3720
        Width = 2535
        Height = 615
        caption = "开启倒计时"
        colour = 0x00FFFFFF
        Offset = -4
        Flag = False
    End
    Begin StandIn StylerButton2
        Left = 3480
        Top = 3720
        _ExtentX = 4260
        _ExtentY = 1085
    End
End
)");
    f.load();
    EXPECT_EQ(f.window("StylerButton1").geometry(), QRect(24, 248, 169, 41));
    EXPECT_EQ(f.window("StylerButton2").geometry(), QRect(232, 248, 161, 41));
    const StandInControl& one = f.control("StylerButton1");
    // A control loaded from a design reads its bag and is not initialised as a new one;
    // InitProperties would show up in this log.
    EXPECT_EQ(one.log, std::vector<std::string>{"ReadProperties"});
    EXPECT_EQ(one.caption, u"开启倒计时");
    EXPECT_EQ(one.colour, 0x00FFFFFF);
    EXPECT_EQ(one.offset, -4);
    EXPECT_EQ(one.flag, control::BooleanFalse);
    // The name is written in lower case here, so this also checks that lookup ignores case.
    const StandInControl& two = f.control("stylerbutton2");
    // The second block stores no properties of its own, so these are the values the control falls
    // back to.
    EXPECT_EQ(two.caption, u"");
    EXPECT_EQ(two.offset, 2);
    // The surface is the window's size and names the window.
    EXPECT_EQ(f.host->hosted("StylerButton2").imageSurface().scaleWidth(), 161.0f);
    EXPECT_EQ(f.host->hosted("StylerButton2").imageSurface().hWnd(), f.hwnd("StylerButton2"));
}

TEST(UserControlHost, AmbientValuesAreTheControlsNameTheFormsFontAndTheRunMode)
{
    HostFixture f(TwoControls);
    f.load();
    const forms::host::HostedControl& a = f.host->hosted("A");
    EXPECT_EQ(a.ambientName(), u"A");
    EXPECT_TRUE(a.ambientUserMode());
    // The design states only the font's name and size; weight 400, the three false flags and
    // charset 134 are filled in.
    EXPECT_EQ(*a.ambientFont(), (text::Font{u"宋体", 12.0f, 400, false, false, false, 134}));
    // Without a stored font the control takes the form's font object itself.
    EXPECT_EQ(f.control("A").font, f.host->ambientFont());
    EXPECT_TRUE(a.timerEnabled());

    // The second argument turns user mode off, and the polling timer must then stay off too.
    HostFixture designer(TwoControls, false);
    designer.load();
    EXPECT_FALSE(designer.host->hosted("A").ambientUserMode());
    EXPECT_FALSE(designer.host->hosted("A").timerEnabled());
}

TEST(UserControlHost, ChangeReportsReachTheHostWithTheControl)
{
    HostFixture f(TwoControls);
    std::vector<std::string> reports;
    // Installed before load, because the expected reports are made while the controls are loading.
    // They come in the order of the design, A before B, although B has the lower tab index.
    f.host->setPropertyChangedHandler([&](forms::host::HostedControl& control, std::string_view property) {
        reports.push_back(control.name() + " " + std::string(property));
    });
    f.load();
    EXPECT_EQ(reports, (std::vector<std::string>{"A Caption", "B Caption"}));
}

TEST(UserControlHost, ANewInstanceIsInitialisedAndNamedAfterItsName)
{
    HostFixture f(TwoControls);
    f.load();
    // The kind is given in lower case and still finds the registered "StandIn". Unlike a loaded
    // control, this one gets InitProperties, and its caption starts out as its name.
    forms::host::HostedControl& c = f.host->create(f.form, "standin", "StandIn3", QRect(5, 200, 80, 30));
    auto& control = f.control("StandIn3");
    EXPECT_EQ(control.log, std::vector<std::string>{"InitProperties"});
    EXPECT_EQ(control.caption, u"StandIn3");
    EXPECT_EQ(f.host->tabOrder().back(), &c);
}

TEST(UserControlHost, TabOrderFollowsTabIndexAndTheFirstTakesTheFocus)
{
    HostFixture f(TwoControls);
    f.load();
    ASSERT_EQ(f.host->tabOrder().size(), 2u);
    EXPECT_EQ(f.host->tabOrder()[0]->name(), "B");
    EXPECT_EQ(f.host->tabOrder()[1]->name(), "A");
    EXPECT_EQ(f.window("B").nextInFocusChain(), &f.window("A"));
    f.form.show();
    f.form.activateWindow();
    // Activation is asynchronous, and a widget receives its focus event only once its window is
    // active, so the log cannot be checked before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    EXPECT_EQ(f.form.focusWidget(), &f.window("B"));
    EXPECT_EQ(f.control("B").log.back(), "GotFocus");
}

// One tab order for the form's picture boxes and the hosted controls: by tab
// index, controls without one last in the order of the design, and a new
// instance after every indexed control.
TEST(UserControlHost, TheFormsPictureBoxesAndTheHostedControlsShareOneTabOrder)
{
    // The indexes run 0 First, 1 Picture2, 2 Picture1, 3 Third, deliberately unlike the order of
    // the blocks. Free1 and Free2 have none.
    const forms::DesignNode design = forms::DesignReader::read(R"(Begin Form Form1
    Begin StandIn Free1
    End
    Begin PictureBox Picture1
        TabIndex = 2
    End
    Begin StandIn Third
        TabIndex = 3
    End
    Begin StandIn Free2
    End
    Begin StandIn First
        TabIndex = 0
    End
    Begin PictureBox Picture2
        TabIndex = 1
        TabStop = False
    End
End
)",
        "Test.form");
    // Built without the fixture, since the shared order lives in a forms::Form and the fixture's
    // form is a plain QWidget.
    UserControlHost host(UserControlHost::Options{{}, true, std::make_shared<FakePointer>()});
    host.addKind<StandInControl>("StandIn");
    // The form builds its picture boxes from the reduced design; load then takes the full one to
    // add the hosted controls. The host must know the form's picture boxes by the end of this to
    // merge both into one order.
    forms::Form form(host.formDesign(design), 1);
    host.load(form, design);
    // Created after load, so the new control has to be slotted in between Third and the unindexed
    // Free1.
    host.create(form, "StandIn", "Made", QRect(0, 0, 10, 10));

    std::vector<QString> names;
    for (const QWidget* control : form.tabOrder().controls())
        names.push_back(control->objectName());
    EXPECT_EQ(names,
        (std::vector<QString>{
            u"First"_qs, u"Picture2"_qs, u"Picture1"_qs, u"Third"_qs, u"Made"_qs, u"Free1"_qs, u"Free2"_qs}));
    // The host's own list holds the same sequence with the picture boxes left out.
    names.clear();
    for (const forms::host::HostedControl* control : host.tabOrder())
        names.push_back(QString::fromStdString(control->name()));
    EXPECT_EQ(names, (std::vector<QString>{u"First"_qs, u"Third"_qs, u"Made"_qs, u"Free1"_qs, u"Free2"_qs}));
    // The new instance takes the index after Third's 3. Picture boxes count too: the host alone
    // has only First and Third indexed.
    EXPECT_EQ(host.tabIndex(host.hosted("Made")), 4);
    EXPECT_EQ(form.focusWidget(), host.window(host.hosted("First")));

    // Tab goes round all of them in that order, past the one without a tab stop.
    std::vector<QString> byTab;
    QWidget* next = host.window(host.hosted("First"));
    // Follows Qt's focus chain from First until it comes back. Picture2 remains in the chain but
    // has no tab focus policy, so its name is not collected. The limit of 20 names stops a chain
    // that keeps yielding tab stops without returning to First.
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            byTab.push_back(next->objectName());
        next = next->nextInFocusChain();
    } while (next != host.window(host.hosted("First")) && byTab.size() < 20);
    EXPECT_EQ(
        byTab, (std::vector<QString>{u"First"_qs, u"Picture1"_qs, u"Third"_qs, u"Made"_qs, u"Free1"_qs, u"Free2"_qs}));
}

TEST(UserControlHost, TheFormReadsTheDesignWithoutTheHostedBlocksAndTheFont)
{
    HostFixture f(R"(Begin Form Form1
    Caption = "x"
    Begin Font
        Size = 9
    End
    Begin Label Label1
    End
    Begin StandIn A
    End
    Begin Timer Timer1
    End
End
)");
    // Works on the parsed design alone, without load. Of one property and four blocks, Caption,
    // Label1 and Timer1 are left; the Font block and the hosted A are taken out.
    const forms::DesignNode form = f.host->formDesign(f.design);
    EXPECT_EQ(form.properties().size(), 1u);
    ASSERT_EQ(form.children().size(), 2u);
    EXPECT_TRUE(form.children()[0].isKind("Label"));
    EXPECT_TRUE(form.children()[1].isKind("Timer"));
}

struct BadDesign {
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    const char* block; // inside the form block, from line 2
    int line;
    // Empty when the error concerns a block rather than a property; a property in a nested block
    // is written with its path, as in "Font.Size".
    const char* key;
    // Only a part of the message, searched for as a substring.
    const char* problem;
};

class UserControlHostErrors : public ::testing::TestWithParam<BadDesign> { };

TEST_P(UserControlHostErrors, NameTheDesignLineAndKey)
{
    const BadDesign& c = GetParam();
    const QByteArray text = QByteArray("Begin Form Form1\n") + c.block + "End\n";
    // Stands outside the try block, so each case must be a design that parses; the error has to
    // come from load.
    HostFixture f(text.constData());
    try {
        f.load();
        FAIL() << "no error for " << c.name;
    } catch (const DesignError& error) {
        EXPECT_EQ(error.design(), "Test.form");
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_EQ(error.key(), c.key) << error.what();
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UserControlHostErrors,
    ::testing::Values(BadDesign{"misspelt_key", "  Begin StandIn A\n    Captoin = \"x\"\n  End\n", 3, "Captoin",
                          "not a property of a StandIn"},
        BadDesign{"value_of_another_kind", "  Begin StandIn A\n    Left = 15\n    Offset = \"4\"\n  End\n", 4, "Offset",
            "expected a 16-bit integer"},
        BadDesign{"value_out_of_range", "  Begin StandIn A\n    Offset = 40000\n  End\n", 3, "Offset", "does not fit"},
        BadDesign{"font_value_out_of_range", "  Begin StandIn A\n    Begin Font\n      Size = -1\n    End\n  End\n", 4,
            "Font.Size", "font size"},
        BadDesign{"tab_index_twice",
            "  Begin StandIn A\n    TabIndex = 0\n  End\n  Begin StandIn B\n    TabIndex = 0\n  End\n", 6, "TabIndex",
            "also the tab index of \"A\""},
        BadDesign{"name_twice", "  Begin StandIn A\n  End\n  Begin StandIn a\n  End\n", 4, "", "a second control"},
        BadDesign{"width_not_a_number", "  Begin StandIn A\n    Width = \"wide\"\n  End\n", 3, "Width",
            "expected a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserControlHost, TheWindowRegionClipsTheWindow)
{
    HostFixture f(TwoControls);
    f.load();
    // B keeps the default corner of 5: an ellipse of 4 cuts one pixel a corner.
    QRegion expected(0, 0, 120, 30);
    // B is 120 x 30, so its last column is 119 and its last row 29.
    for (const QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 29), QPoint(119, 29)})
        expected -= QRegion(corner.x(), corner.y(), 1, 1);
    EXPECT_EQ(f.window("B").mask(), expected);

    // A region handle of 0 removes the region. In Qt an empty mask means that the widget is not
    // clipped, not that nothing of it shows.
    raster::SetWindowRgn(f.hwnd("B"), 0, true);
    EXPECT_TRUE(f.window("B").mask().isEmpty());
}

TEST(UserControlHost, TheWindowShowsTheImageInsideItsRegion)
{
    HostFixture f(TwoControls);
    // A background unlike the control's face makes the cut-off corners visible in the picture.
    f.form.setStyleSheet(QStringLiteral("background: rgb(0, 255, 0)"));
    f.load();
    f.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
    const QImage shot = f.form.grab().toImage();
    const QColor face(10, 120, 200);
    // A at (20, 10), 160 x 40, corner ellipse 30.
    EXPECT_EQ(shot.pixelColor(100, 30), face);
    // The corner ellipse is 30 wide, so it touches the top edge 15 pixels in, and that pixel is
    // already inside the region.
    EXPECT_EQ(shot.pixelColor(20 + 15, 10), face);
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(0, 255, 0));
    // The corner's arc has its centre at (15, 15) and radius 15. The point (2, 2) is about 18 from
    // that centre, so the form shows through.
    EXPECT_EQ(shot.pixelColor(20 + 2, 10 + 2), QColor(0, 255, 0));
}

TEST(UserControlHost, WindowFromPointHonoursRegionsAndWhatLiesAbove)
{
    HostFixture f(TwoControls);
    f.load();
    // Created after load, so it lies above the hosted windows. It spans x 150 to 189 while A ends
    // at 179, so the point (160, 30) belongs to both.
    QWidget above(&f.form);
    above.setGeometry(150, 10, 40, 40); // over A's right end
    above.show();
    f.form.show();
    forms::host::HostedControl& a = f.host->hosted("A");
    // Takes form coordinates and adds the form's origin. The question is put to A, but the answer
    // may be another control's window, as with B below.
    const auto at = [&](int x, int y) { return a.windowFromPoint({100 + x, 50 + y}); };
    EXPECT_EQ(at(100, 30), f.hwnd("A"));
    EXPECT_EQ(at(50, 75), f.hwnd("B"));
    EXPECT_EQ(at(21, 11), 0) << "a cut-off corner of A";
    EXPECT_EQ(at(160, 30), 0) << "a widget lying above A";
    EXPECT_EQ(at(5, 5), 0) << "the form itself";
    EXPECT_EQ(at(500, 500), 0) << "outside every window";
    // The fake pointer now reports no window at any point, so a spot that gave A's handle above
    // must give 0.
    f.pointer->covered = true;
    EXPECT_EQ(at(100, 30), 0) << "another window above the form";
}

TEST(UserControlHost, HoverPollsShareOneClockAndAskForThePositionOnlyWhenLeaving)
{
    HostFixture f(TwoControls);
    f.load();
    f.form.show();
    StandInControl& a = f.control("A");
    StandInControl& b = f.control("B");
    // This is point (30, 12) inside A. Setting the field directly is enough because the fake does
    // not claim to follow changes, so the clock keeps polling and finds the new position.
    f.pointer->at = QPoint(100 + 20 + 30, 50 + 10 + 12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.over; }, 2000));
    EXPECT_EQ(a.log.back(), "MouseEnters 150 72") << "screen coordinates";
    EXPECT_FALSE(b.over);

    const std::size_t asked = f.pointer->exactAsked.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.pointer->exactAsked.size() >= asked + 4; }, 2000));
    // Once A has seen itself under the pointer, its polls want the position
    // now; B's never do.
    const int ticks = f.pointer->ticks;
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.pointer->ticks >= ticks + 3; }, 2000));
    EXPECT_EQ(a.ticks, b.ticks) << "both controls tick on every tick of the form's clock";
    // The pointer counts clock ticks, not polls. If each control started a tick of its own, this
    // count would be about twice that of A.
    EXPECT_NEAR(f.pointer->ticks, a.ticks, 1);

    // Left of and above the form's origin at (100, 50), so outside both controls.
    f.pointer->at = QPoint(90, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.over; }, 2000));
    EXPECT_EQ(a.log.back(), "MouseLeaves 90 40");
}

TEST(UserControlHost, AskingForThePositionFollowsWhatTheLastAnswerWas)
{
    // User mode is off, so no timer polls and the recorded questions are just the three asked
    // below.
    HostFixture f(TwoControls, false);
    f.load();
    f.form.show();
    forms::host::HostedControl& a = f.host->hosted("A");
    // Form point (100, 30), which lies within A.
    f.pointer->at = QPoint(200, 80);
    a.cursorPos();
    a.windowFromPoint({200, 80});
    a.cursorPos();
    a.windowFromPoint({5, 5});
    a.cursorPos();
    // The first question has no earlier answer and is inexact. The second follows an answer that
    // named A's own window, so it is exact. The third follows a miss at (5, 5) and is inexact
    // again.
    EXPECT_EQ(f.pointer->exactAsked, (std::vector<bool>{false, true, false}));
}

TEST(UserControlHost, TheClockStopsWhenNoTimerIsOn)
{
    HostFixture f(TwoControls);
    f.load();
    forms::host::HostedControl& a = f.host->hosted("A");
    forms::host::HostedControl& b = f.host->hosted("B");
    a.setTimerEnabled(false);
    b.setTimerEnabled(false);
    // Taken once both timers are off. The wait of 150 ms is three intervals of 50 ms, so a clock
    // still running would have moved the count.
    const int before = f.pointer->ticks;
    QTest::qWait(150);
    EXPECT_EQ(f.pointer->ticks, before);
    b.setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.control("B").ticks >= 2; }, 2000));
    // A's timer was switched off before the event loop first ran, so B restarting the clock must
    // not tick A.
    EXPECT_EQ(f.control("A").ticks, 0);
}

TEST(UserControlHost, EachControlsTimerTicksAtTheIntervalItStates)
{
    // Q is a stand-in whose timer states 20 ms; A and B state their 50 ms.
    constexpr int Quick = 20;
    // With equal intervals both controls would share one rate, and the checks below could not tell
    // one from the other.
    static_assert(StandInControl::tmrCheckInterval != Quick);
    using QuickAdapter = control::ControlAdapter<StandInControl,
        control::ControlTimer<StandInControl>{&StandInControl::tmrCheck_Timer, Quick, true}>;
    HostFixture f(R"(Begin Form Form1
    Begin StandIn A
        Left = 300
        Top = 150
    End
    Begin Quick Q
        Left = 300
        Top = 900
    End
End
)");
    // Registers a factory instead of a control type, because the adapter here carries a timer of
    // its own choosing. The kind must be known before load meets the Quick block.
    f.host->addKind("Quick", [](control::ControlSite& site) { return std::make_unique<QuickAdapter>(site); });
    f.load();
    forms::host::HostedControl& a = f.host->hosted("A");
    forms::host::HostedControl& q = f.host->hosted("Q");
    EXPECT_EQ(a.timerInterval(), StandInControl::tmrCheckInterval);
    EXPECT_EQ(q.timerInterval(), Quick);
    EXPECT_TRUE(f.host->clock().isTicking(StandInControl::tmrCheckInterval));
    EXPECT_TRUE(f.host->clock().isTicking(Quick));

    // Each interval stops with the last timer on it and starts with the first.
    a.setTimerEnabled(false);
    EXPECT_FALSE(f.host->clock().isTicking(StandInControl::tmrCheckInterval));
    EXPECT_TRUE(f.host->clock().isTicking(Quick));
    auto& quick = dynamic_cast<QuickAdapter&>(q.control()).control();
    ASSERT_TRUE(QTest::qWaitFor([&] { return quick.ticks >= 2; }, 2000));
    EXPECT_EQ(f.control("A").ticks, 0);
    q.setTimerEnabled(false);
    // Without an argument the question covers every interval, and with both timers off none may be
    // running.
    EXPECT_FALSE(f.host->clock().isTicking());
    a.setTimerEnabled(true);
    EXPECT_TRUE(f.host->clock().isTicking(StandInControl::tmrCheckInterval));
    EXPECT_FALSE(f.host->clock().isTicking(Quick));
}

TEST(UserControlHost, AStylerButtonPollsAtItsOwnInterval)
{
    HostFixture f(R"(Begin Form Form1
    Begin StylerButton StylerButton1
    End
End
)");
    f.host->addKind<styled_button::StylerButton>("StylerButton");
    f.load();
    EXPECT_EQ(f.host->hosted("StylerButton1").timerInterval(), 50);
    EXPECT_TRUE(f.host->clock().isTicking(50));
}

TEST(UserControlHost, SaveWritesThePlaceTheTabIndexAndTheBag)
{
    HostFixture f(TwoControls);
    f.load();
    StandInControl& a = f.control("A");
    // Changed from the fallback value 2, so it must appear in the saved bag though the design
    // never stored it. The colour and flag were left alone and are not written.
    a.offset = 7;
    const QString text = QString::fromStdString(forms::designText(f.host->save(f.host->hosted("A"))));
    // The place is written in both units: 160 pixels are 160 * 15 = 2400 and 160 * 2540 / 96 =
    // 4233, and 40 pixels are 600 and 1058.
    EXPECT_EQ(text.toStdString(),
        "Begin StandIn A\n"
        "    Left = 300\n"
        "    Top = 150\n"
        "    Width = 2400\n"
        "    Height = 600\n"
        "    _ExtentX = 4233\n"
        "    _ExtentY = 1058\n"
        "    TabIndex = 1\n"
        "    Caption = \"first\"\n"
        "    Offset = 7\n"
        "    Rounded = 31\n"
        "End\n");
}

TEST(UserControlHost, DestroyingTheHostTerminatesEveryControl)
{
    HostFixture f(TwoControls);
    f.load();
    // The list is static and outlives each fixture, so entries left by earlier tests must go
    // first.
    StandInControl::terminated.clear();
    // The form is still alive here, but references to hosted controls are no longer valid. The
    // controls end in the order of the design, not of the tab indexes.
    f.host.reset();
    EXPECT_EQ(StandInControl::terminated, (std::vector<std::u16string>{u"first", u"second"}));
}

TEST(UserControlHost, ARunTimeErrorInAHandlerEndsTheProgram)
{
    HostFixture f(TwoControls);
    f.load();
    std::vector<std::string> reported;
    // The reporter receives the error in place of an exception leaving notify, and it holds a
    // reference to the local list.
    forms::Runtime::setReporter([&](const runtime::RunTimeError& e) { reported.push_back(e.cause()); });
    StandInControl& a = f.control("A");
    a.onMouseDown = [] { throw runtime::RunTimeError(runtime::RunTimeError::FileNotFound, "gone.txt"); };
    f.host->hosted("A").notify([](control::UserControl& c) {
        std::int16_t button = 1, shift = 0;
        float x = 1, y = 1;
        c.mouseDown(button, shift, x, y);
    });
    // Sent after the program has ended: the click must not reach the control, so MouseDown stays
    // the last log entry.
    f.host->hosted("A").notify([](control::UserControl& c) { c.click(); });
    // The reporter and the ended state belong to the whole process. Both are put back so that
    // later tests can run handlers and nothing refers to the local list.
    forms::Runtime::setReporter({});
    forms::Runtime::reset();
    EXPECT_EQ(reported, std::vector<std::string>{"gone.txt"});
    EXPECT_EQ(a.log.back(), "MouseDown 1 0 1 1") << "nothing runs once the program ends";
}

TEST(UserControlHost, LaterBlocksLieAboveEarlierOnes)
{
    // Under covers x 0 to 99 and Over x 50 to 149. Over has the lower tab index, so the result
    // shows that stacking goes by block order, not by tab order.
    HostFixture f(R"(Begin Form Form1
    Begin StandIn Under
        Width = 1500
        Height = 600
        TabIndex = 1
    End
    Begin StandIn Over
        Left = 750
        Width = 1500
        Height = 600
        TabIndex = 0
    End
End
)");
    f.load();
    f.form.show();
    // x = 75 lies in both controls and the later block wins; x = 25 lies in Under alone.
    EXPECT_EQ(f.host->hosted("Under").windowFromPoint({100 + 75, 50 + 20}), f.hwnd("Over"));
    EXPECT_EQ(f.host->hosted("Under").windowFromPoint({100 + 25, 50 + 20}), f.hwnd("Under"));
}

TEST(UserControlHost, TheLaunchersStoredBagLoadsIntoAStylerButton)
{
    // Keys are stored in lower case and must still match. The extents agree with Width and Height:
    // 4471 * 96 / 2540 rounds to 169 and 1085 to 41.
    HostFixture f(R"(Begin Form Form1
    Begin StylerButton StylerButton1
        Left = 360
        Top = 3720
        Width = 2535
        Height = 615
        TabIndex = 0
        _extentx = 4471
        _extenty = 1085
        caption = "开启倒计时"
        forecolor = 0x00FFFFFF
        captiondisablecolor = 0x00BAB6B7
        captioneffectcolor = 0x00FFFFFF
        icondisablecolor = 0x00BAB6B7
        Begin Font font
            Name = "宋体"
            Size = 15
            Weight = 400
            Charset = 134
        End
    End
End
)");
    f.host->addKind<styled_button::StylerButton>("StylerButton");
    f.load();
    const auto& b = f.host->control<styled_button::StylerButton>("StylerButton1");
    EXPECT_EQ(f.window("StylerButton1").geometry(), QRect(24, 248, 169, 41));
    EXPECT_EQ(b.Caption(), u"开启倒计时");
    EXPECT_EQ(b.ForeColor(), raster::rgb(255, 255, 255));
    // Colours are stored with red in the lowest byte: 0x00BAB6B7 has red B7 = 183, green B6 = 182
    // and blue BA = 186.
    EXPECT_EQ(b.CaptionDisableColor(), raster::rgb(183, 182, 186));
    EXPECT_EQ(b.CaptionEffectColor(), raster::rgb(255, 255, 255));
    EXPECT_EQ(b.IconDisableColor(), raster::rgb(183, 182, 186));
    ASSERT_TRUE(b.Font());
    EXPECT_EQ(*b.Font(), (text::Font{u"宋体", 15.0f, 400, false, false, false, 134}));
    // From here to the icon, the block stores none of these properties, so the values are the
    // button's defaults.
    EXPECT_EQ(b.Theme(), 1);
    EXPECT_EQ(b.CaptionAlignment(), 5);
    EXPECT_EQ(b.RoundedValue(), 5);
    EXPECT_EQ(b.Enabled(), control::BooleanTrue);
    EXPECT_EQ(b.FocusDottedRect(), control::BooleanTrue);
    EXPECT_EQ(b.Icon(), nullptr);
    EXPECT_TRUE(f.host->hosted("StylerButton1").timerEnabled());
}
