#include "platform/host/ControlHost.h"

#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "tests/forms_host/StandInControl.h"
#include "tests/host_core/FakeControlWindows.h"
#include "tests/host_core/FakePictureCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::DesignError;
using forms::host::ControlHost;
using forms::host::HostedControl;
using forms_test::FakeControlWindows;
using forms_test::FakeSiteWindow;
using namespace std::chrono_literals;

namespace {

// A pointer resting over one point: the window there is the one the test
// names, and every position asked for is written down as exact or not.
struct RestingPointer final : forms::host::ControlPointer {
    raster::Point position(bool exact) override
    {
        exactness.push_back(exact);
        return at;
    }
    raster::Hwnd controlWindowAt(raster::Point) override { return under; }
    bool followsChanges() const override { return true; }
    void moveOnto(raster::Hwnd window)
    {
        under = window;
        changed();
    }

    raster::Point at{130, 70};
    raster::Hwnd under = 0;
    std::vector<bool> exactness;
};

// Four controls: A at 20, 10, 160 x 40 (TabIndex 2); the control array Row,
// Row(1) at 20, 60, sized by its extents to 100 x 30 (TabIndex 0) and Row(0)
// of the default size without a tab index; C (TabIndex 1). The form's font is
// Arial 12 pt.
constexpr const char* FourControls = R"(Begin Form Form1
    Begin Font
        Name = "Arial"
        Size = 12
    End
    Begin StandIn A
        Left = 300
        Top = 150
        Width = 2400
        Height = 600
        TabIndex = 2
        Caption = "first"
    End
    Begin StandIn Row
        Index = 1
        Left = 300
        Top = 900
        _ExtentX = 2646
        _ExtentY = 794
        TabIndex = 0
    End
    Begin StandIn Row
        Index = 0
    End
    Begin StandIn C
        TabIndex = 1
    End
End
)";

struct Fixture {
    explicit Fixture(bool userMode = true)
        : host(
              ControlHost::Options{"pictures", userMode}, pointer, codec,
              [this](std::function<void()> tick) { return loop.makeTicker(std::move(tick)); },
              [this] { return loop.now; })
    {
        host.addKind<StandInControl>("StandIn");
    }

    void load(const char* text) { host.load(windows, forms::DesignReader::read(text, "Test.form")); }
    StandInControl& control(std::string_view name, int index = -1) { return host.control<StandInControl>(name, index); }
    FakeSiteWindow& window(std::string_view name, int index = -1)
    {
        return static_cast<FakeSiteWindow&>(*host.hosted(name, index).window());
    }

    forms_test::FakeEventLoop& loop = forms_test::eventLoop();
    RestingPointer pointer;
    FakePictureCodec codec;
    FakeControlWindows windows;
    ControlHost host;
};

std::vector<std::string> names(const std::vector<HostedControl*>& controls)
{
    std::vector<std::string> out;
    for (const HostedControl* control : controls)
        out.push_back(forms::indexedName(control->name(), control->index()));
    return out;
}

} // namespace

TEST(ControlHost, BuildsTheControlsOfADesignAtTheirPlacesInTheirTabOrder)
{
    Fixture f;
    f.load(FourControls);

    // Twips by 15, hundredths of a millimetre by 2540 / 96 (2646 and 794 round
    // to 100 and 30); the default size 1215 x 495 twips.
    EXPECT_EQ(f.window("A").bounds(), (raster::Rect{20, 10, 180, 50}));
    EXPECT_EQ(f.window("Row", 1).bounds(), (raster::Rect{20, 60, 120, 90}));
    EXPECT_EQ(f.window("Row", 0).bounds(), (raster::Rect{0, 0, 81, 33}));
    EXPECT_EQ(f.host.hosted("A").imageSurface().scaleWidth(), 160.0f);
    EXPECT_EQ(f.host.hosted("A").imageSurface().hWnd(), f.window("A").handle());

    EXPECT_EQ(names(f.host.tabOrder()), (std::vector<std::string>{"Row(1)", "C", "A", "Row(0)"}));
    EXPECT_EQ(f.host.tabIndex(f.host.hosted("Row", 0)), -1);
    // Made in tab order, raised in the order of the design.
    EXPECT_EQ(f.windows.made, (std::vector<std::string>{"Row", "C", "A", "Row"}));
    EXPECT_EQ(f.windows.stacking[1], &f.window("Row", 1));
    EXPECT_EQ(f.windows.stacking[2], &f.window("Row", 0));
    EXPECT_EQ(f.windows.stackingNames(), (std::vector<std::string>{"A", "Row", "Row", "C"}));
    EXPECT_EQ(f.windows.links, 1);

    // Each read its bag; the first in the tab order then has the focus.
    EXPECT_EQ(f.control("A").caption, u"first");
    EXPECT_EQ(f.control("Row", 1).log, (std::vector<std::string>{"ReadProperties", "GotFocus"}));
    EXPECT_EQ(f.control("C").log, (std::vector<std::string>{"ReadProperties"}));
    EXPECT_EQ(f.windows.focused, &f.window("Row", 1));

    // A control made later takes the tab index after the highest, which
    // still comes before those without one.
    HostedControl& made = f.host.create(f.windows, "standin", "Made", {5, 200, 85, 230});
    EXPECT_EQ(f.host.tabIndex(made), 3);
    EXPECT_EQ(names(f.host.tabOrder()), (std::vector<std::string>{"Row(1)", "C", "A", "Made", "Row(0)"}));
    EXPECT_EQ(f.window("Made").bounds(), (raster::Rect{5, 200, 85, 230}));
    EXPECT_EQ(f.host.control<StandInControl>("Made").log, (std::vector<std::string>{"InitProperties"}));
    EXPECT_EQ(f.host.control<StandInControl>("Made").caption, u"Made");
    EXPECT_EQ(f.windows.links, 2);
}

struct BadDesign {
    const char* name;
    const char* earlier; // a design loaded first, or nullptr
    const char* blocks; // inside the form block, from line 2
    int line;
    const char* key;
    const char* problem;
};

class ControlHostErrors : public ::testing::TestWithParam<BadDesign> { };

TEST_P(ControlHostErrors, NameTheDesignLineAndKey)
{
    const BadDesign& c = GetParam();
    Fixture f;
    if (c.earlier)
        f.load(c.earlier);
    const std::string text = std::string("Begin Form Form1\n") + c.blocks + "End\n";
    try {
        f.load(text.c_str());
        FAIL() << "no error for " << c.name;
    } catch (const DesignError& error) {
        EXPECT_EQ(error.design(), "Test.form");
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_EQ(error.key(), c.key) << error.what();
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
    }
}

constexpr const char* OneAtTabZero = "Begin Form Form1\n  Begin StandIn Early\n    TabIndex = 0\n  End\nEnd\n";

INSTANTIATE_TEST_SUITE_P(Cases, ControlHostErrors,
    ::testing::Values(BadDesign{"name_twice_in_other_case", nullptr,
                          "  Begin StandIn A\n  End\n  Begin StandIn a\n  End\n", 4, "", "a second control \"a\""},
        BadDesign{"array_index_twice", nullptr,
            "  Begin StandIn R\n    Index = 3\n  End\n  Begin StandIn R\n    Index = 3\n  End\n", 5, "",
            "a second control \"R(3)\""},
        BadDesign{"array_beside_a_plain_control", nullptr,
            "  Begin StandIn R\n  End\n  Begin StandIn R\n    Index = 0\n  End\n", 4, "", "a second control \"R(0)\""},
        BadDesign{"name_of_a_control_built_before", OneAtTabZero, "  Begin StandIn early\n  End\n", 2, "",
            "a second control"},
        BadDesign{"tab_index_twice", nullptr,
            "  Begin StandIn A\n    TabIndex = 4\n  End\n  Begin StandIn B\n    Left = 0\n    TabIndex = 4\n  End\n", 7,
            "TabIndex", "also the tab index of \"A\""},
        BadDesign{"tab_index_of_a_control_built_before", OneAtTabZero, "  Begin StandIn B\n    TabIndex = 0\n  End\n",
            3, "TabIndex", "also the tab index of \"Early\""},
        BadDesign{"index_out_of_range", nullptr, "  Begin StandIn R\n    Index = 40000\n  End\n", 3, "Index", ""},
        BadDesign{"not_a_property", nullptr, "  Begin StandIn A\n    Left = 15\n    Captoin = \"x\"\n  End\n", 4,
            "Captoin", "not a property of a StandIn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControlHost, AsksForWhatItDoesNotHold)
{
    Fixture f;
    f.load(FourControls);
    EXPECT_THROW(f.host.create(f.windows, "Slider", "S", {0, 0, 10, 10}), DesignError);
    EXPECT_THROW(f.host.hosted("Row"), DesignError);
    EXPECT_THROW(f.host.hosted("Row", 2), DesignError);
    EXPECT_THROW(f.host.hosted("B"), DesignError);
}

TEST(ControlHost, TheSiteGivesTheFormsAmbientValuesAndReportsPropertyChanges)
{
    Fixture f(false);
    std::vector<std::string> changes;
    f.host.setPropertyChangedHandler([&](HostedControl& control, std::string_view property) {
        changes.push_back(forms::indexedName(control.name(), control.index()) + " " + std::string(property));
    });
    f.load(FourControls);

    EXPECT_EQ(f.host.ambientFont()->name, u"Arial");
    EXPECT_EQ(f.host.ambientFont()->size, 12.0f);
    // Without a font of its own a control takes the form's.
    EXPECT_EQ(f.control("C").font, f.host.ambientFont());
    EXPECT_EQ(f.host.hosted("Row", 1).ambientName(), u"Row(1)");
    EXPECT_EQ(f.host.hosted("A").ambientName(), u"A");
    EXPECT_FALSE(f.host.hosted("A").ambientUserMode());
    // Out of run mode the stand-in leaves its timer off.
    EXPECT_FALSE(f.host.hosted("A").timerEnabled());
    EXPECT_FALSE(f.host.clock().isTicking());
    EXPECT_EQ(changes, (std::vector<std::string>{"A Caption", "Row(1) Caption", "Row(0) Caption", "C Caption"}));
}

TEST(ControlHost, SavesAControlsBlockInTwipsAndExtents)
{
    Fixture f;
    f.load(FourControls);
    const forms::DesignNode a = f.host.save(f.host.hosted("A"));
    EXPECT_TRUE(a.isKind("StandIn"));
    EXPECT_EQ(a.name(), "A");
    EXPECT_EQ(a.int32("Left", -1), 300);
    EXPECT_EQ(a.int32("Top", -1), 150);
    EXPECT_EQ(a.int32("Width", -1), 2400);
    EXPECT_EQ(a.int32("Height", -1), 600);
    // 160 and 40 pixels of 2540 / 96 hundredths of a millimetre each.
    EXPECT_EQ(a.int32("_ExtentX", -1), 4233);
    EXPECT_EQ(a.int32("_ExtentY", -1), 1058);
    EXPECT_EQ(a.int32("TabIndex", -1), 2);
    EXPECT_FALSE(a.has("Index"));
    EXPECT_EQ(a.text("Caption"), "first");

    const forms::DesignNode row = f.host.save(f.host.hosted("Row", 0));
    EXPECT_EQ(row.int32("Index", -1), 0);
    EXPECT_FALSE(row.has("TabIndex"));
    EXPECT_EQ(row.int32("Width", -1), 1215);
}

TEST(ControlHost, TheTabKeyMovesTheFocusRoundTheTabOrderAndAnotherWindowLeavesIt)
{
    Fixture f;
    f.load(FourControls);
    f.window("A").tabStop = false;
    for (auto& control : f.host.controls())
        f.host.control<StandInControl>(control->name(), control->index()).log.clear();

    f.windows.tab();
    EXPECT_EQ(f.control("Row", 1).log, (std::vector<std::string>{"LostFocus"}));
    EXPECT_EQ(f.control("C").log, (std::vector<std::string>{"GotFocus"}));
    // Past A, which the tab key does not stop at, and round to the first.
    f.windows.tab();
    f.windows.tab();
    EXPECT_EQ(f.windows.focused, &f.window("Row", 1));
    EXPECT_EQ(f.control("Row", 0).log, (std::vector<std::string>{"GotFocus", "LostFocus"}));
    EXPECT_TRUE(f.control("A").log.empty());

    // Another window active for a while: the control keeps the focus unheard.
    f.windows.deactivateAndReturn();
    EXPECT_EQ(f.control("Row", 1).log, (std::vector<std::string>{"LostFocus", "GotFocus"}));
}

TEST(ControlHost, TheSitesPollAsksThePointerAndRestsOnceATickFindsWhatTheLastFound)
{
    Fixture f;
    f.load(FourControls);
    forms_test::FakeEventLoop& loop = f.loop;
    ASSERT_TRUE(f.host.clock().isTicking(StandInControl::tmrCheckInterval));

    f.pointer.moveOnto(f.window("A").handle());
    loop.advance(50ms);
    EXPECT_EQ(f.control("A").log.back(), "MouseEnters 130 70");
    EXPECT_FALSE(f.host.clock().isResting(StandInControl::tmrCheckInterval));
    // A control that last saw itself under the pointer asks where it is now;
    // the controls tick in the order they were made, A third.
    loop.advance(50ms);
    EXPECT_EQ(f.pointer.exactness, (std::vector<bool>{false, false, false, false, false, false, true, false}));
    EXPECT_TRUE(f.host.clock().isResting(StandInControl::tmrCheckInterval));

    f.pointer.moveOnto(0);
    EXPECT_FALSE(f.host.clock().isResting(StandInControl::tmrCheckInterval));
    loop.advance(50ms);
    EXPECT_EQ(f.control("A").log.back(), "MouseLeaves 130 70");
}
