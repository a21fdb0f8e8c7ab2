#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/LabelForm.h"
#include "platform/forms/User32.h"
#include "tests/forms_core/FakeBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using forms_test::FakeWindowSystem;
using forms_test::SurfaceCall;

// The picture's red is the key.
constexpr std::uint32_t KeyPixel = 0xFFFF0000;
constexpr raster::Colour Key{0x000000FFu};
constexpr std::uint32_t Back = 0xFF102030;

// 20 x 10 pixels (300 x 150 twips) of back colour 0x102030 with a picture
// whose left 4 x 2 pixels are opaque red and the rest see-through.
forms::DesignNode design(const std::string& extra = {})
{
    return forms::DesignReader::read(R"(
Begin Form Form1
    Left = 1500
    Top = 750
    Width = 300
    Height = 150
    BorderStyle = 0
    ShowInTaskbar = False
    AcceptsFocus = False
    BackColor = 0x00302010
    Picture = "corner.png"
)" + extra + "End\n",
        "Form1.form");
}

forms::PictureImage corner()
{
    forms::PictureImage picture{8, 2, std::vector<std::uint32_t>(16, 0)};
    for (int y = 0; y < 2; ++y)
        std::fill_n(picture.pixels.begin() + y * 8, 4, 0xFFFF0000u);
    return picture;
}

struct FormBodyTest : ::testing::Test {
    FormBodyTest()
    {
        forms_test::eventLoop();
        system.pictures["corner.png"] = corner();
    }
    const std::vector<SurfaceCall>& calls() const { return system.calls; }
    std::vector<std::string> callNames() const
    {
        std::vector<std::string> names;
        for (const SurfaceCall& call : system.calls)
            names.push_back(call.what);
        return names;
    }

    FakeWindowSystem system;
};

// The frame: the picture over the back colour, from the top-left corner.
TEST_F(FormBodyTest, FrameIsThePictureOverTheBackColour)
{
    forms::LabelForm form(design(), system, 1);
    form.flushChanges();
    const compose::PixelView frame = form.frame();
    ASSERT_EQ(frame.width, 20);
    ASSERT_EQ(frame.height, 10);
    EXPECT_EQ(frame.bits[0], 0xFFFF0000u);
    EXPECT_EQ(frame.bits[3], 0xFFFF0000u);
    EXPECT_EQ(frame.bits[4], 0xFF102030u) << "a see-through picture pixel shows the back colour";
    EXPECT_EQ(frame.bits[2 * frame.stride], 0xFF102030u);
    EXPECT_EQ(form.look().rect, (raster::Rect{100, 50, 120, 60}));
    EXPECT_FALSE(form.look().showInTaskbar);
    EXPECT_FALSE(form.look().acceptsFocus);
}

// Whatever the window system keeps, the form hands it the whole picture and
// shape before the window maps, and nothing it would have to paint itself.
TEST_F(FormBodyTest, AKeyedFormHandsAKeptPictureItsDrawnPixelsAndShape)
{
    struct Case {
        const char* what;
        bool compositor;
        // The key's pixels as the window takes them.
        std::uint32_t key;
    };
    const Case cases[] = {
        {"cut out by the shape", false, KeyPixel},
        {"seen through by alpha", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        system.calls.clear();
        system.compositor = c.compositor;
        forms::LabelForm form(design(), system, 1);
        using namespace forms::user32;
        SetWindowLongA(form, GWL_EXSTYLE, static_cast<std::int32_t>(WS_EX_LAYERED));
        SetLayeredWindowAttributes(form, Key, 0, LWA_COLORKEY);
        form.show();
        ASSERT_TRUE(system.lastWindow->createdWithAlpha);
        EXPECT_EQ(*system.lastWindow->createdWithAlpha, c.compositor);
        EXPECT_EQ(callNames(), (std::vector<std::string>{"off taskbar", "no focus", "fill", "store", "shape"}));
        EXPECT_EQ(calls()[2].fill, c.key);
        // The red corner is the key; every other pixel is drawn.
        ASSERT_EQ(calls()[3].rect, (raster::Rect{0, 0, 20, 10}));
        const std::vector<std::uint32_t>& stored = calls()[3].pixels;
        EXPECT_EQ(stored[0], c.key);
        EXPECT_EQ(stored[3 + 20], c.key);
        EXPECT_EQ(stored[4], Back);
        EXPECT_EQ(stored[2 * 20], Back);
        std::vector<raster::Rect> shape{{4, 0, 20, 1}, {4, 1, 20, 2}};
        for (std::int32_t y = 2; y < 10; ++y)
            shape.push_back({0, y, 20, y + 1});
        EXPECT_EQ(calls()[4].rects, shape);
        EXPECT_TRUE(system.lastWindow->repaints.empty());
    }
}

// A compositor that starts while the form shows makes the key see-through by
// alpha: every pixel is handed over again, the key's at 0, and the shape.
TEST_F(FormBodyTest, ACompositorStartingHandsEveryPixelOverAgain)
{
    forms::LabelForm form(design(), system, 1);
    form.setLayered(true);
    form.setColourKey(Key);
    form.show();
    system.calls.clear();
    system.lastWindow->surface->seeThroughBecomes(true);
    EXPECT_EQ(callNames(), (std::vector<std::string>{"fill", "store", "shape", "show"}));
    EXPECT_EQ(calls()[0].fill, 0u);
    EXPECT_EQ(calls()[3].rect, (raster::Rect{0, 0, 20, 10}));
}

// A window system that keys the window itself is told the key when the native
// window is made, and every change after: another colour, none once the form
// stops being layered. A key set while the window is not yet made is told at
// the show.
TEST_F(FormBodyTest, TheColourKeyReachesTheNativeWindowAtShowAndOnChange)
{
    using Keys = std::vector<std::optional<std::uint32_t>>;
    forms::LabelForm form(design(), system, 1);
    form.setLayered(true);
    form.setColourKey(Key);
    form.show();
    EXPECT_EQ(system.lastWindow->surface->keys, (Keys{KeyPixel}));
    form.setColourKey(raster::Colour(0x00FF8000u)); // COLORREF 0x00BBGGRR: blue 0xFF, green 0x80
    form.setLayered(false);
    form.setLayered(true);
    EXPECT_EQ(system.lastWindow->surface->keys, (Keys{KeyPixel, 0xFF0080FFu, std::nullopt, 0xFF0080FFu}));

    forms::LabelForm plain(design(), system, 1);
    plain.show();
    EXPECT_EQ(system.lastWindow->surface->keys, (Keys{std::nullopt}));
}

// Where the window system keeps no picture the window paints itself: the form
// asks it to repaint what changed, in logical pixels, once the handler that
// changed it returns.
TEST_F(FormBodyTest, AWindowThatPaintsItselfIsAskedToRepaintWhatChanged)
{
    system.keepsPictures = false;
    system.screenScale = 2;
    forms::LabelForm form(design(), system);
    EXPECT_EQ(form.scale(), 2) << "the scale of the screen at the form's place";
    form.show();
    EXPECT_TRUE(form.paintsItself());
    forms::Runtime::runHandler([&] {
        form.setBackColor(raster::Colour(0x00FFFFFFu));
        EXPECT_TRUE(system.lastWindow->repaints.empty()) << "repainted before the handler returned";
    });
    EXPECT_EQ(system.lastWindow->repaints, (std::vector<raster::Rect>{{0, 0, 20, 10}}));
    std::vector<std::uint32_t> scratch;
    const compose::PixelView pixels = form.pixelsFor({0, 0, 40, 20}, scratch);
    EXPECT_EQ(pixels.bits[39 + 19 * pixels.stride], 0xFFFFFFFFu);
}

TEST_F(FormBodyTest, WhatCannotBeReadIsADesignErrorNamingItsLineAndKey)
{
    struct Case {
        const char* what;
        std::string extra;
        const char* key;
        const char* message;
    };
    const Case cases[] = {
        {"a picture", "    Picture = \"gone.png\"\n", "Picture",
            "no picture can be read from \"gone.png\": no such picture"},
        {"an icon", "    Icon = \"gone.ico\"\n", "Icon", "no icon can be read from \"gone.ico\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            forms::DesignNode node = forms::DesignReader::read(
                "Begin Form Form1\n    Width = 300\n    Height = 150\n" + c.extra + "End\n", "Form1.form");
            forms::LabelForm form(node, system, 1);
            ADD_FAILURE() << "no error";
        } catch (const forms::DesignError& error) {
            EXPECT_EQ(error.line(), 4);
            EXPECT_EQ(error.key(), c.key);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    forms::LabelForm withIcon(design("    Icon = \"icon.ico\"\n"), system, 1);
    EXPECT_TRUE(withIcon.look().icon);
}

// An enabled timer counts from the end of the load; its interval and enabling
// apply at once; a handler's run-time error ends the program and the ticks.
TEST_F(FormBodyTest, TimersTickFromTheEndOfTheLoad)
{
    forms_test::FakeEventLoop& loop = forms_test::eventLoop();
    forms::LabelForm form(design(R"(    Begin Timer Timer1
        Interval = 1000
    End
    Begin Timer Timer2
        Interval = 0
    End
)"),
        system, 1);
    int ticks = 0;
    forms::Timer& timer = form.timer("timer1");
    timer.setTickHandler([&] { ++ticks; });
    loop.tickEvery(1000);
    EXPECT_FALSE(timer.isRunning()) << "before the load";
    form.load([&] { EXPECT_FALSE(timer.isRunning()) << "during the load"; });
    EXPECT_TRUE(timer.isRunning());
    EXPECT_FALSE(form.timer("Timer2").isRunning()) << "an interval of 0 keeps a timer still";
    loop.tickEvery(1000);
    EXPECT_EQ(ticks, 1);
    timer.setEnabled(false);
    loop.tickEvery(1000);
    timer.setEnabled(true);
    timer.setInterval(500);
    loop.tickEvery(500);
    EXPECT_EQ(ticks, 2);

    forms::Runtime::setReporter([](const runtime::RunTimeError&) {});
    timer.setTickHandler([&] { throw runtime::RunTimeError(runtime::RunTimeError::FileNotFound, "gone"); });
    loop.tickEvery(500);
    timer.setTickHandler([&] { ++ticks; });
    loop.tickEvery(500);
    EXPECT_EQ(ticks, 2) << "a tick after the error";
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(loop.quitStatus, 53);
    loop.quitStatus.reset();
    forms::Runtime::setReporter({});
    forms::Runtime::reset();
}

} // namespace
