#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/host/Win32ControlPointer.h"
#include "backends/win32/host/Win32ControlWindows.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/Runtime.h"
#include "platform/host/ControlHost.h"
#include "platform/win32/System.h"
#include "tests/forms_host/StandInControl.h"
#include "tests/host_core/FakePictureCodec.h"
#include "tests/win32_host/PlainForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using forms::host::ControlHost;
using forms::host::Win32ControlPointer;
using forms::host::Win32ControlWindows;

namespace {

// At 15 twips to a pixel this is {20, 10, 180, 50}: 160 x 40 pixels, the right and bottom edges
// lying just outside.
constexpr raster::Rect PlaceOfA{
    300 / TwipsPerPixel, 150 / TwipsPerPixel, (300 + 2400) / TwipsPerPixel, (150 + 600) / TwipsPerPixel};
constexpr int CornerOfA = 31 - 1;

// Packs a point as mouse messages carry it: x in the low word, y in the high word, relative to the
// client area of the window that gets the message.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// The design's controls on the form, loaded while it is hidden; the form is
// then shown and activated, which gives A the focus.
struct HostedForm {
    // The comma expression starts the backend before the control windows are made on the form's
    // window.
    HostedForm()
        : windows((forms::win32::start("Win32HostTest"), form.window))
        , host({{}, false}, pointer, codec,
              [](std::function<void()> tick) { return forms::Runtime::eventLoop().makeTicker(std::move(tick)); })
    {
        // The kind is registered first, so that the load can make the design's controls of it.
        host.addKind<StandInControl>("StandIn");
        host.load(windows, forms::DesignReader::read(TwoStandIns, "Test.form"));
        form.show();
    }

    StandInControl& control(const char* name) { return host.control<StandInControl>(name); }
    HWND native(const char* name) { return Win32ControlWindows::nativeWindowOf(*host.hosted(name).window()); }

    // Members are built in this order and destroyed in reverse: the control windows need the
    // form's window, and the host, which is given the pointer and the codec, comes last and goes
    // first.
    PlainForm form{FormLeft, FormTop};
    Win32ControlWindows windows;
    Win32ControlPointer pointer;
    FakePictureCodec codec;
    ControlHost host;
};

// The log line of a mouse notification: mouse("MouseDown", 2, 3, 80, 20) gives "MouseDown 2 3 80
// 20".
std::string mouse(const char* what, int button, int shift, int x, int y)
{
    return std::string(what) + " " + std::to_string(button) + " " + std::to_string(shift) + " " + std::to_string(x) +
        " " + std::to_string(y);
}

TEST(Win32ControlWindowsTest, TheWindowLiesAtTheControlsPlaceClippedToItsRegion)
{
    HostedForm f;
    const HWND a = f.native("A");
    EXPECT_EQ(::GetParent(a), f.form.window);
    EXPECT_EQ(f.host.hosted("A").window()->bounds(), PlaceOfA);
    RECT screen{};
    ASSERT_TRUE(::GetWindowRect(a, &screen));
    // GetWindowRect answers in screen pixels, so the form's origin is added. The sums hold only
    // while the form's client area begins at FormLeft, FormTop.
    EXPECT_EQ(screen.left, FormLeft + PlaceOfA.left);
    EXPECT_EQ(screen.top, FormTop + PlaceOfA.top);
    EXPECT_EQ(screen.right - screen.left, PlaceOfA.width());
    EXPECT_EQ(screen.bottom - screen.top, PlaceOfA.height());

    // GetWindowRgn copies into a region that must already exist, and returns ERROR for a window
    // that has none. The copy belongs to the test, which deletes it.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(a, region), ERROR);
    const raster::Region expected =
        raster::Region::roundRect(0, 0, PlaceOfA.width(), PlaceOfA.height(), CornerOfA, CornerOfA);
    // Makes sure the expected shape is a rounded one, its corner cut off and the middle of its top
    // edge kept, before the window is measured against it.
    ASSERT_FALSE(expected.contains(0, 0));
    ASSERT_TRUE(expected.contains(PlaceOfA.width() / 2, 0));
    // Compares every pixel of the rectangle and a rim of one pixel around it, x from -1 to 160 and
    // y from -1 to 40. Mismatches are counted, so a wrong region gives one failure instead of
    // thousands.
    int wrong = 0;
    for (int y = -1; y <= PlaceOfA.height(); ++y) {
        for (int x = -1; x <= PlaceOfA.width(); ++x)
            wrong += (::PtInRegion(region, x, y) != FALSE) != expected.contains(x, y);
    }
    ::DeleteObject(region);
    EXPECT_EQ(wrong, 0);

    std::vector<forms::host::SiteWindow*> order = f.windows.tabOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], f.host.hosted("A").window());
    EXPECT_EQ(order[1], f.host.hosted("B").window());
}

// Pixels the control draws reach the screen as its image holds them: the
// image's words 0xFFRRGGBB, rows top-down.
TEST(Win32ControlWindowsTest, TheWindowShowsTheControlsImage)
{
    HostedForm f;
    struct Dot {
        int x, y;
        std::uint8_t r, g, b;
    };
    // Rows 8 and 31 mirror each other in a height of 40 (39 - 8 = 31), so an image shown upside
    // down would put blue where red is expected. The colours likewise tell swapped channels.
    const Dot dots[] = {{40, 8, 250, 0, 0}, {120, 8, 0, 250, 0}, {40, 31, 0, 0, 250}, {120, 31, 30, 60, 90}};
    forms::host::HostedControl& site = f.host.hosted("A");
    site.notify([&](control::UserControl&) {
        for (const Dot& dot : dots)
            site.surface().setPixel(float(dot.x), float(dot.y), raster::rgb(dot.r, dot.g, dot.b));
    });
    const HWND a = f.native("A");
    ::UpdateWindow(a);
    pump();
    const raster::Image& image = site.imageSurface().image();
    HDC dc = ::GetDC(a);
    ASSERT_NE(dc, nullptr);
    for (const Dot& dot : dots) {
        SCOPED_TRACE(std::to_string(dot.x) + ", " + std::to_string(dot.y));
        // The two checks use opposite byte orders: for 30, 60, 90 the image's word is 0xFF1E3C5A,
        // while the COLORREF that GetPixel returns is 0x005A3C1E.
        const std::uint32_t word = 0xFF000000u | (std::uint32_t(dot.r) << 16) | (std::uint32_t(dot.g) << 8) | dot.b;
        EXPECT_EQ(image.bits()[std::size_t(dot.y) * std::size_t(image.width()) + std::size_t(dot.x)], word);
        EXPECT_EQ(::GetPixel(dc, dot.x, dot.y), RGB(dot.r, dot.g, dot.b));
    }
    // No dot touches the middle, so it must show the control's own face: the rest of the image
    // reaches the window too.
    EXPECT_EQ(::GetPixel(dc, PlaceOfA.width() / 2, PlaceOfA.height() / 2), StandInControl::Face.value());
    ::ReleaseDC(a, dc);
    EXPECT_FALSE(site.window()->showChanges()) << "the window shows what it painted";
}

TEST(Win32ControlWindowsTest, MouseMessagesMakeTheControlsNotifications)
{
    struct Step {
        UINT message;
        // The message's wParam: the buttons and modifier keys down at that moment. An up message
        // no longer includes the button it releases.
        WPARAM flags;
        // Whether the window holds the pointer afterwards.
        bool held;
    };
    const int inX = PlaceOfA.width() / 2;
    const int inY = PlaceOfA.height() / 2;
    // Outside the rounded corner, inside the window's rectangle.
    const int outX = 1;
    const int outY = 1;
    ASSERT_FALSE(raster::Region::roundRect(0, 0, PlaceOfA.width(), PlaceOfA.height(), CornerOfA, CornerOfA)
                     .contains(outX, outY));
    struct Case {
        const char* what;
        int x, y;
        std::vector<Step> steps;
        std::vector<std::string> log;
    };
    // Buttons are logged as 1 left, 2 right, 4 middle; Shift adds 1 and Ctrl 2 to the shift value,
    // so both give 3. Click follows MouseUp only for a left release inside the region. The second
    // press of a double click logs DblClick in place of MouseDown, and its release brings no
    // further Click. A move alone does not capture the pointer.
    const Case cases[] = {
        {"a click inside", inX, inY, {{WM_LBUTTONDOWN, MK_LBUTTON, true}, {WM_LBUTTONUP, 0, false}},
            {mouse("MouseDown", 1, 0, inX, inY), mouse("MouseUp", 1, 0, inX, inY), "Click"}},
        {"a release outside the region", outX, outY, {{WM_LBUTTONDOWN, MK_LBUTTON, true}, {WM_LBUTTONUP, 0, false}},
            {mouse("MouseDown", 1, 0, outX, outY), mouse("MouseUp", 1, 0, outX, outY)}},
        {"a double click", inX, inY,
            {{WM_LBUTTONDOWN, MK_LBUTTON, true}, {WM_LBUTTONUP, 0, false}, {WM_LBUTTONDBLCLK, MK_LBUTTON, true},
                {WM_LBUTTONUP, 0, false}},
            {mouse("MouseDown", 1, 0, inX, inY), mouse("MouseUp", 1, 0, inX, inY), "Click", "DblClick",
                mouse("MouseUp", 1, 0, inX, inY)}},
        {"the right button with Shift and Ctrl", inX, inY,
            {{WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL, true}, {WM_RBUTTONUP, MK_SHIFT | MK_CONTROL, false}},
            {mouse("MouseDown", 2, 3, inX, inY), mouse("MouseUp", 2, 3, inX, inY)}},
        {"the middle button", inX, inY, {{WM_MBUTTONDOWN, MK_MBUTTON, true}, {WM_MBUTTONUP, 0, false}},
            {mouse("MouseDown", 4, 0, inX, inY), mouse("MouseUp", 4, 0, inX, inY)}},
        {"a move with the left button held", inX, inY, {{WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, false}},
            {mouse("MouseMove", 1, 1, inX, inY)}},
    };
    // One form serves all the cases, so each must end with the pointer released.
    HostedForm f;
    const HWND a = f.native("A");
    ASSERT_EQ(::GetFocus(), a) << "the activated form gives the first control the focus";
    StandInControl& control = f.control("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control.log.clear();
        for (const Step& step : c.steps) {
            // Pumped after each single message, because the capture is checked between the press
            // and the release.
            ASSERT_TRUE(::PostMessageW(a, step.message, step.flags, at(c.x, c.y)));
            pump();
            EXPECT_EQ(::GetCapture() == a, step.held) << step.message;
        }
        std::vector<std::string> log = control.log;
        // The system can send mouse moves of its own, for instance when windows change under the
        // pointer. They are filtered out except where the move is what is tested.
        if (c.steps.front().message != WM_MOUSEMOVE)
            log = control.withoutMoves();
        EXPECT_EQ(log, c.log);
    }
}

TEST(Win32ControlWindowsTest, KeyMessagesMakeTheControlsNotificationsAndTabMovesTheFocus)
{
    struct Case {
        const char* what;
        WPARAM key;
        // The character WM_CHAR brings; 0 for none.
        wchar_t typed;
        std::vector<std::string> log;
    };
    // KeyPress carries the character as a signed 16-bit number: 0x8003 is 32771, which becomes
    // 32771 - 65536 = -32765. VK_PROCESSKEY (229) is the key code of input an input method
    // handles.
    const Case cases[] = {
        {"a letter", 'A', L'a', {"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"}},
        {"Enter", VK_RETURN, L'\r', {"KeyDown 13 0", "KeyPress 13", "KeyUp 13 0"}},
        {"F1, which types nothing", VK_F1, 0, {"KeyDown 112 0", "KeyUp 112 0"}},
        {"a CJK character", VK_PROCESSKEY, L'\u8003',
            {"KeyDown 229 0", "KeyPress " + std::to_string(0x8003 - 0x10000), "KeyUp 229 0"}},
    };
    HostedForm f;
    const HWND a = f.native("A");
    const HWND b = f.native("B");
    StandInControl& control = f.control("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control.log.clear();
        ASSERT_TRUE(::PostMessageW(a, WM_KEYDOWN, c.key, 1));
        if (c.typed) {
            ASSERT_TRUE(::PostMessageW(a, WM_CHAR, c.typed, 1));
        }
        // The repeat count 1 with bits 30 and 31 set, as a real release has them: the key was down
        // and is now going up.
        ASSERT_TRUE(::PostMessageW(a, WM_KEYUP, c.key, LPARAM(0xC0000001)));
        pump();
        EXPECT_EQ(control.log, c.log);
    }

    // The character and the release of the tab key are still posted to A after the focus has left
    // it, yet neither log may show a key notification, only the change of focus.
    control.log.clear();
    f.control("B").log.clear();
    ASSERT_TRUE(::PostMessageW(a, WM_KEYDOWN, VK_TAB, 1));
    ASSERT_TRUE(::PostMessageW(a, WM_CHAR, L'\t', 1));
    ASSERT_TRUE(::PostMessageW(a, WM_KEYUP, VK_TAB, LPARAM(0xC0000001)));
    pump();
    EXPECT_EQ(::GetFocus(), b);
    EXPECT_EQ(control.log, (std::vector<std::string>{"LostFocus"}));
    EXPECT_EQ(f.control("B").log, (std::vector<std::string>{"GotFocus"}));
    ASSERT_TRUE(::PostMessageW(b, WM_KEYDOWN, VK_TAB, 1));
    pump();
    EXPECT_EQ(::GetFocus(), a) << "the tab key goes round";
}

TEST(Win32ControlPointerTest, ThePointerReachesAControlWindowOnlyInsideItsRegion)
{
    HostedForm f;
    // The same kind of handle that controlWindowAt answers with, 0 standing for no control window.
    const raster::Hwnd a = f.host.hosted("A").window()->handle();
    const int left = FormLeft + PlaceOfA.left;
    const int top = FormTop + PlaceOfA.top;
    struct Case {
        const char* what;
        raster::Point screen;
        raster::Hwnd window;
    };
    // The second point lies in A's rectangle but outside its region, so the form beneath is hit,
    // and the form is no control window.
    const Case cases[] = {
        {"the middle of A", {left + PlaceOfA.width() / 2, top + PlaceOfA.height() / 2}, a},
        {"A's cut-off corner, over the form", {left, top}, 0},
        {"the form beside A", {left - 5, top + 5}, 0},
        {"outside the form", {FormLeft - 20, FormTop - 20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.pointer.controlWindowAt(c.screen), c.window);
    }
    // Moves the real system pointer, which position(true) must then report in screen pixels.
    ASSERT_TRUE(::SetCursorPos(left + 7, top + 9));
    EXPECT_EQ(f.pointer.position(true), (raster::Point{left + 7, top + 9}));
}

} // namespace
