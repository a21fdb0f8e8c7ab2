#include "backends/win32/forms/Win32Backend.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/LabelForm.h"
#include "platform/forms/User32.h"
#include "platform/win32/System.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// 200 x 120 pixels at 100, 50 (3000 x 1800 twips at 1500, 750), no labels: wider
// than the system's least width of a window with a title bar (SM_CXMINTRACK),
// which would widen a bordered one.
forms::DesignNode design(const std::string& look)
{
    return forms::DesignReader::read(
        "Begin Form Form1\n    Left = 1500\n    Top = 750\n    Width = 3000\n    Height = 1800\n" + look + "End\n",
        "Form1.form");
}

constexpr const char* Overlay = "    BorderStyle = 0\n    ShowInTaskbar = False\n    AcceptsFocus = False\n";

// The window's styles follow the form's look, and its layered attributes
// what the form's handlers set (platform/forms/User32.h): the key as the
// COLORREF they name it by, the opacity as an alpha of 255ths.
TEST(Win32LabelWindowTest, StylesFollowTheLookAndTheLayeredAttributesTheHandlers)
{
    forms::WindowSystem& system = forms::win32::start("Win32FormsTest");
    using namespace forms::user32;
    struct Case {
        const char* what;
        const char* look;
        double scale;
        // What the handlers set: none when flags is 0.
        std::uint32_t key;
        std::uint8_t alpha;
        std::uint32_t flags;
        bool popup;
        bool offTaskbarAndFocus;
        // The window's rectangle, for a popup, whose client area is all of it.
        RECT place;
        // What GetLayeredWindowAttributes gives back.
        DWORD gotFlags;
        COLORREF gotKey;
        BYTE gotAlpha;
    };
    // 0x00FF8000 as a COLORREF is blue 0xFF, green 0x80, red 0.
    const COLORREF key = RGB(0x00, 0x80, 0xFF);
    const Case cases[] = {
        {"the overlay's look, keyed", Overlay, 1, 0x00FF8000u, 0, LWA_COLORKEY, true, true, {100, 50, 300, 170},
            LWA_COLORKEY, key, 0},
        {"keyed and half see-through, at 150 %", Overlay, 1.5, 0x00FF8000u, 128, LWA_COLORKEY | LWA_ALPHA, true, true,
            {150, 75, 450, 255}, LWA_COLORKEY | LWA_ALPHA, key, 128},
        {"a bordered window with a taskbar button, half see-through", "", 1, 0, 128, LWA_ALPHA, false, false, {},
            LWA_ALPHA, 0, 128},
        {"a plain one", "", 2, 0, 0, 0, false, false, {}, LWA_ALPHA, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::LabelForm form(design(c.look), system, c.scale);
        if (c.flags) {
            SetWindowLongA(form, GWL_EXSTYLE, std::int32_t(WS_EX_LAYERED));
            SetLayeredWindowAttributes(form, raster::Colour(c.key), c.alpha, c.flags);
        }
        EXPECT_EQ(forms::win32::nativeWindowOf(form), nullptr) << "made before its first show";
        form.show();
        const auto window = static_cast<HWND>(forms::win32::nativeWindowOf(form));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(::IsWindowVisible(window));

        const auto extended = DWORD(::GetWindowLongPtrW(window, GWL_EXSTYLE));
        EXPECT_TRUE(extended & WS_EX_LAYERED) << "always layered, so that key and opacity are its attributes";
        EXPECT_EQ(bool(extended & WS_EX_TOOLWINDOW), c.offTaskbarAndFocus);
        EXPECT_EQ(bool(extended & WS_EX_NOACTIVATE), c.offTaskbarAndFocus);
        const auto style = DWORD(::GetWindowLongPtrW(window, GWL_STYLE));
        EXPECT_EQ(bool(style & WS_POPUP), c.popup);
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, !c.popup);

        RECT client{};
        ASSERT_TRUE(::GetClientRect(window, &client));
        EXPECT_EQ(client.right, LONG(200 * c.scale));
        EXPECT_EQ(client.bottom, LONG(120 * c.scale));
        if (c.popup) {
            RECT place{};
            ASSERT_TRUE(::GetWindowRect(window, &place));
            EXPECT_EQ((std::array{place.left, place.top, place.right, place.bottom}),
                (std::array{c.place.left, c.place.top, c.place.right, c.place.bottom}));
        }

        COLORREF gotKey = 0;
        BYTE gotAlpha = 0;
        DWORD gotFlags = 0;
        ASSERT_TRUE(::GetLayeredWindowAttributes(window, &gotKey, &gotAlpha, &gotFlags));
        EXPECT_EQ(gotFlags, c.gotFlags);
        if (gotFlags & LWA_COLORKEY) {
            EXPECT_EQ(gotKey, c.gotKey);
        }
        if (gotFlags & LWA_ALPHA) {
            EXPECT_EQ(gotAlpha, c.gotAlpha);
        }
    }
}

// A move to a monitor of another DPI: the window takes the rectangle the
// system suggests, the form keeps its scale, and what lies beyond its frame
// is the key, so it is neither drawn nor hit.
TEST(Win32LabelWindowTest, ADpiChangeTakesTheSuggestedRectangleAndKeysWhatLiesBeyondTheFrame)
{
    forms::WindowSystem& system = forms::win32::start("Win32FormsTest");
    forms::LabelForm form(design(std::string(Overlay) + "    BackColor = 0x00302010\n"), system, 1);
    using namespace forms::user32;
    SetWindowLongA(form, GWL_EXSTYLE, std::int32_t(WS_EX_LAYERED));
    SetLayeredWindowAttributes(form, raster::Colour(0x00FF8000u), 0, LWA_COLORKEY);
    form.show();
    const auto window = static_cast<HWND>(forms::win32::nativeWindowOf(form));
    ASSERT_NE(window, nullptr);
    // From 96 to 144 dpi: 200 x 120 becomes 300 x 180.
    RECT suggested{400, 300, 700, 480};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT place{};
    ASSERT_TRUE(::GetWindowRect(window, &place));
    EXPECT_EQ((std::array{place.left, place.top, place.right, place.bottom}), (std::array{400L, 300L, 700L, 480L}));
    EXPECT_EQ(form.scale(), 1);
    EXPECT_EQ(form.deviceBounds(), (raster::Rect{0, 0, 200, 120}));

    ::UpdateWindow(window);
    HDC dc = ::GetDC(window);
    ASSERT_NE(dc, nullptr);
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    const COLORREF back = RGB(0x10, 0x20, 0x30);
    const COLORREF key = RGB(0x00, 0x80, 0xFF);
    for (const Probe& p :
        {Probe{0, 0, back}, Probe{199, 119, back}, Probe{200, 0, key}, Probe{0, 120, key}, Probe{299, 179, key}}) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        EXPECT_EQ(::GetPixel(dc, p.x, p.y), p.colour);
    }
    ::ReleaseDC(window, dc);
}

} // namespace
