#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/forms/Win32WindowSystem.h"
#include "backends/win32/host/Win32ControlPointer.h"
#include "backends/win32/host/Win32ControlWindows.h"
#include "backends/win32/text/GdiGlyphSource.h"
#include "backends/win32/widgets/Win32Form.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/PictureBoxModel.h"
#include "platform/forms/Runtime.h"
#include "platform/host/ControlHost.h"
#include "platform/win32/System.h"
#include "tests/forms_host/StandInControl.h"
#include "tests/host_core/FakePictureCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using forms::win32::Win32Form;

namespace {

constexpr int TwipsPerPixel = 15;

// A picture whose every pixel tells where it came from: 20 x 10.
constexpr int PictureWidth = 20;
constexpr int PictureHeight = 10;
COLORREF patternAt(int x, int y) { return RGB(x * 10, y * 20, 200); }

// The picture as a 24-bit BMP (bottom-up rows of blue, green, red; 60 bytes
// a row, a multiple of 4) in the temporary folder; its path, escaped as a
// design's quoted text is.
std::string writePicture()
{
    wchar_t folder[MAX_PATH];
    if (!::GetTempPathW(MAX_PATH, folder))
        throw std::runtime_error("no temporary folder: " + ::win32::systemMessage(::GetLastError()));
    const std::string path = ::win32::toUtf8(folder) + "quillomet-form-test.bmp";
    std::vector<std::uint8_t> bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(std::uint8_t(value >> (8 * i)));
    };
    const std::uint32_t rows = PictureWidth * 3 * PictureHeight;
    put('B' | 'M' << 8, 2), put(54 + rows, 4), put(0, 4), put(54, 4);
    put(40, 4), put(PictureWidth, 4), put(PictureHeight, 4), put(1, 2), put(24, 2), put(0, 4), put(rows, 4);
    put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    for (int y = PictureHeight - 1; y >= 0; --y) {
        for (int x = 0; x < PictureWidth; ++x) {
            const COLORREF c = patternAt(x, y);
            put(GetBValue(c), 1), put(GetGValue(c), 1), put(GetRValue(c), 1);
        }
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::string escaped;
    for (char c : path) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// 200 x 120 at 100, 50 (3000 x 1800 twips at 1500, 750), back colour
// 0x10, 0x20, 0x30 (stored as 0x00BBGGRR), the picture at its top-left
// corner, a label of red bold strokes at 20, 80 to 90, 110 (300, 1200,
// 1050 x 450 twips), and three picture boxes:
// A at 100, 20, 45 x 20 (1500, 300, 675 x 300), the sunken edge round the
//   picture, TabIndex 2;
// B at 100, 60, 30 x 20 (1500, 900, 450 x 300), a flat line, TabIndex 0,
//   no tab stop;
// C at 150, 60, 20 x 20 (2250, 900, 300 x 300), no border, the picture,
//   TabIndex 1.
constexpr raster::Rect PlaceOfA{100, 20, 145, 40};
constexpr raster::Rect PlaceOfB{100, 60, 130, 80};
constexpr raster::Rect PlaceOfC{150, 60, 170, 80};
constexpr raster::Rect PlaceOfLabel{20, 80, 90, 110};
const COLORREF Back = RGB(0x10, 0x20, 0x30);
const COLORREF Red = RGB(0xFF, 0, 0);

std::string design(const std::string& look, const std::string& children = {})
{
    return "Begin Form Form1\n    Left = 1500\n    Top = 750\n    Width = 3000\n    Height = 1800\n" + look + children +
        "End\n";
}

std::string fullDesign(const std::string& picture)
{
    return design("    BorderStyle = 0\n    BackColor = 0x00302010\n    Picture = \"" + picture + "\"\n",
        "    Begin Label Label1\n        Left = 300\n        Top = 1200\n        Width = 1050\n        Height = 450\n"
        "        ForeColor = 0x000000FF\n        Caption = \"IIII\"\n"
        "        Begin Font\n            Name = \"Arial\"\n            Size = 20\n            Bold = True\n"
        "        End\n    End\n"
        "    Begin PictureBox A\n        Left = 1500\n        Top = 300\n        Width = 675\n        Height = 300\n"
        "        Picture = \"" +
            picture +
            "\"\n        TabIndex = 2\n    End\n"
            "    Begin PictureBox B\n        Left = 1500\n        Top = 900\n        Width = 450\n        Height = "
            "300\n"
            "        BorderStyle = 1\n        Appearance = 0\n        TabIndex = 0\n        TabStop = False\n    End\n"
            "    Begin PictureBox C\n        Left = 2250\n        Top = 900\n        Width = 300\n        Height = "
            "300\n"
            "        BorderStyle = 0\n        Picture = \"" +
            picture + "\"\n        TabIndex = 1\n    End\n");
}

// Every message the thread has, the system's own among them.
void pump()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&message);
}

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

raster::Rect placeOn(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// What a window shows at a point of its client area.
struct Probe {
    int x, y;
    COLORREF colour;
};
void expectPixels(HWND window, const std::vector<Probe>& probes)
{
    ::UpdateWindow(window);
    HDC dc = ::GetDC(window);
    ASSERT_NE(dc, nullptr);
    for (const Probe& p : probes)
        EXPECT_EQ(::GetPixel(dc, p.x, p.y), p.colour) << p.x << ", " << p.y;
    ::ReleaseDC(window, dc);
}

class Win32FormTest : public ::testing::Test {
protected:
    Win32FormTest() { forms::win32::start("Win32FormTest"); }
    ~Win32FormTest() override { pump(); }

    // The label's text on GDI, as the programs draw it.
    const text::InstalledGdiGlyphSource m_glyphs;
    const std::string m_picture = writePicture();
};

// The window's place, size and style from the Form block, in device pixels at
// the form's scale; a bordered one's client area is the form's rectangle.
TEST_F(Win32FormTest, TheWindowFollowsTheFormBlock)
{
    struct Case {
        const char* what;
        const char* look;
        double scale;
        bool popup;
        bool offTaskbar;
    };
    const Case cases[] = {
        {"no border, off the taskbar", "    BorderStyle = 0\n    ShowInTaskbar = False\n", 1, true, true},
        {"no border, at 150 %", "    BorderStyle = 0\n", 1.5, true, false},
        {"a fixed frame", "    BorderStyle = 1\n", 1, false, false},
        {"a fixed frame at 200 %", "    BorderStyle = 1\n", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string look =
            std::string(c.look) + "    Caption = \"高考 & 倒计时\"\n    Icon = \"" + QUILLOMET_ICON_FILE + "\"\n";
        // A picture box at 10, 10, 45 x 20 (150, 150, 675 x 300 twips).
        const std::string box = "    Begin PictureBox P\n        Left = 150\n        Top = 150\n"
                                "        Width = 675\n        Height = 300\n    End\n";
        Win32Form form(forms::DesignReader::read(design(look, box), "Form1.form"), c.scale);
        const HWND window = form.window();
        ASSERT_NE(window, nullptr) << "made with the form";
        EXPECT_FALSE(::IsWindowVisible(window));
        form.show();
        EXPECT_TRUE(::IsWindowVisible(window));

        const auto style = DWORD(::GetWindowLongPtrW(window, GWL_STYLE));
        EXPECT_EQ(bool(style & WS_POPUP), c.popup);
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, !c.popup);
        EXPECT_EQ(bool(style & WS_SYSMENU), !c.popup) << "a close button with the frame";
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) << "fixed";
        const auto extended = DWORD(::GetWindowLongPtrW(window, GWL_EXSTYLE));
        EXPECT_EQ(bool(extended & WS_EX_TOOLWINDOW), c.offTaskbar);
        EXPECT_FALSE(extended & WS_EX_LAYERED) << "neither key nor opacity asked for";

        // Whole device pixels, halves to the even neighbour.
        const auto device = [&](int twips) { return LONG(std::nearbyint(double(twips) / TwipsPerPixel * c.scale)); };
        POINT origin{0, 0};
        ASSERT_TRUE(::ClientToScreen(window, &origin));
        RECT client{};
        ASSERT_TRUE(::GetClientRect(window, &client));
        EXPECT_EQ((std::array{origin.x, origin.y, client.right, client.bottom}),
            (std::array{device(1500), device(750), device(3000), device(1800)}));
        if (c.popup) {
            RECT place{};
            ASSERT_TRUE(::GetWindowRect(window, &place));
            EXPECT_EQ((std::array{place.left, place.top, place.right, place.bottom}),
                (std::array{device(1500), device(750), device(1500 + 3000), device(750 + 1800)}));
        }

        wchar_t title[64]{};
        ::GetWindowTextW(window, title, 64);
        EXPECT_EQ(std::wstring(title), L"高考 & 倒计时");
        const auto* icon = dynamic_cast<const forms::win32::Win32Icon*>(form.look().icon.get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0)), icon->big);
        EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0)), icon->small);
        EXPECT_EQ(::GetActiveWindow(), window);

        // The box at its place scaled alike, the left press and release on its
        // last device pixel over it, one more beyond it.
        const HWND p = form.pictureBox("P").window();
        EXPECT_EQ(placeOn(p), (raster::Rect{device(150), device(150), device(150 + 675), device(150 + 300)}));
        int clicks = 0;
        form.pictureBox("P").setClickHandler([&] { ++clicks; });
        const LONG width = device(150 + 675) - device(150);
        for (const LONG x : {width - 1, width}) {
            ::SendMessageW(p, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
            ::SendMessageW(p, WM_LBUTTONUP, 0, MAKELPARAM(x, device(150 + 300) - device(150) - 1));
        }
        EXPECT_EQ(clicks, 1);
    }
}

// The form paints its back colour, its picture unscaled at the corner and its
// label's strokes within the label; each picture box its rings and picture.
TEST_F(Win32FormTest, TheFormAndItsPictureBoxesPaintWhatTheDesignSays)
{
    Win32Form form(forms::DesignReader::read(fullDesign(m_picture), "Form1.form"), 1);
    form.show();
    pump();

    std::vector<Probe> picture;
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x)
            picture.push_back({x, y, patternAt(x, y)});
    }
    expectPixels(form.window(), picture);
    expectPixels(form.window(),
        {{PictureWidth, 0, Back}, {0, PictureHeight, Back}, {199, 119, Back}, {99, 20, Back}, {145, 39, Back}});

    // The label's strokes are red within its rectangle and nowhere beyond it.
    ::UpdateWindow(form.window());
    HDC dc = ::GetDC(form.window());
    ASSERT_NE(dc, nullptr);
    int red = 0;
    for (int y = PlaceOfLabel.top; y < PlaceOfLabel.bottom; ++y) {
        for (int x = PlaceOfLabel.left; x < PlaceOfLabel.right; ++x)
            red += ::GetPixel(dc, x, y) == Red;
    }
    EXPECT_GT(red, 20) << "the bold strokes' insides are all red";
    for (int x = PlaceOfLabel.left - 1; x <= PlaceOfLabel.right; ++x) {
        EXPECT_EQ(::GetPixel(dc, x, PlaceOfLabel.top - 1), Back) << x;
        EXPECT_EQ(::GetPixel(dc, x, PlaceOfLabel.bottom), Back) << x;
    }
    for (int y = PlaceOfLabel.top; y < PlaceOfLabel.bottom; ++y) {
        EXPECT_EQ(::GetPixel(dc, PlaceOfLabel.left - 1, y), Back) << y;
        EXPECT_EQ(::GetPixel(dc, PlaceOfLabel.right, y), Back) << y;
    }
    ::ReleaseDC(form.window(), dc);

    const HWND a = form.pictureBox("A").window();
    const HWND b = form.pictureBox("b").window();
    const HWND c = form.pictureBox("C").window();
    EXPECT_EQ(::GetParent(a), form.window());
    EXPECT_EQ(placeOn(a), PlaceOfA);
    EXPECT_EQ(placeOn(b), PlaceOfB);
    EXPECT_EQ(placeOn(c), PlaceOfC);

    // A colour value is laid out as a COLORREF is, red in the low byte.
    const auto colour = [](raster::Colour c) { return COLORREF(c.value()); };
    using Model = forms::PictureBoxModel;
    // The sunken edge: each ring's top row and left column its first colour,
    // its bottom row and right column its second; the picture inside it.
    std::vector<Probe> sunken{{0, 0, colour(Model::OuterShadow)}, {43, 0, colour(Model::OuterShadow)},
        {0, 18, colour(Model::OuterShadow)}, {44, 0, colour(Model::OuterHighlight)},
        {0, 19, colour(Model::OuterHighlight)}, {44, 19, colour(Model::OuterHighlight)},
        {1, 1, colour(Model::InnerDarkShadow)}, {42, 1, colour(Model::InnerDarkShadow)},
        {1, 17, colour(Model::InnerDarkShadow)}, {43, 1, colour(Model::InnerLight)}, {1, 18, colour(Model::InnerLight)},
        {43, 18, colour(Model::InnerLight)}};
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x)
            sunken.push_back({x + 2, y + 2, patternAt(x, y)});
    }
    expectPixels(a, sunken);
    // The flat line: one ring of black.
    const COLORREF line = colour(Model::FlatLine);
    expectPixels(b, {{0, 0, line}, {29, 0, line}, {0, 19, line}, {29, 19, line}, {15, 0, line}, {0, 10, line}});
    // No border: the picture from the corner.
    expectPixels(c, {{0, 0, patternAt(0, 0)}, {19, 9, patternAt(19, 9)}, {7, 3, patternAt(7, 3)}});
}

// A click is a left press and a left release both over the box; the box holds
// the pointer from a left press over it to the next left release, and any
// button's press gives it the focus.
TEST_F(Win32FormTest, APictureBoxClicksByTheModelsRuleAndHoldsThePointerWhileArmed)
{
    struct Step {
        UINT message;
        int x, y;
        // Whether the box holds the pointer after it.
        bool held;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int clicks;
    };
    const Case cases[] = {
        {"left, inside", {{WM_LBUTTONDOWN, 10, 10, true}, {WM_LBUTTONUP, 12, 11, false}}, 1},
        {"left, on the last pixel", {{WM_LBUTTONDOWN, 0, 0, true}, {WM_LBUTTONUP, 44, 19, false}}, 1},
        {"left, released outside", {{WM_LBUTTONDOWN, 10, 10, true}, {WM_LBUTTONUP, 45, 10, false}}, 0},
        {"left, released left of it", {{WM_LBUTTONDOWN, 10, 10, true}, {WM_LBUTTONUP, -1, 10, false}}, 0},
        {"right", {{WM_RBUTTONDOWN, 10, 10, false}, {WM_RBUTTONUP, 10, 10, false}}, 0},
        {"middle", {{WM_MBUTTONDOWN, 10, 10, false}, {WM_MBUTTONUP, 10, 10, false}}, 0},
        {"an extra button", {{WM_XBUTTONDOWN, 10, 10, false}, {WM_XBUTTONUP, 10, 10, false}}, 0},
        {"a left release without a press", {{WM_LBUTTONUP, 10, 10, false}}, 0},
        {"other buttons neither arm nor disarm",
            {{WM_LBUTTONDOWN, 10, 10, true}, {WM_RBUTTONDOWN, 10, 10, true}, {WM_RBUTTONUP, 10, 10, true},
                {WM_LBUTTONUP, 10, 10, false}},
            1},
        {"a press and release of the left button twice",
            {{WM_LBUTTONDOWN, 10, 10, true}, {WM_LBUTTONUP, 10, 10, false}, {WM_LBUTTONDOWN, 10, 10, true},
                {WM_LBUTTONUP, 10, 10, false}},
            2},
    };
    Win32Form form(forms::DesignReader::read(fullDesign(m_picture), "Form1.form"), 1);
    form.show();
    pump();
    const HWND a = form.pictureBox("A").window();
    int clicks = 0;
    form.pictureBox("A").setClickHandler([&] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        for (const Step& step : c.steps) {
            const WPARAM extra =
                step.message == WM_XBUTTONDOWN || step.message == WM_XBUTTONUP ? MAKEWPARAM(0, XBUTTON1) : 0;
            ::SendMessageW(a, step.message, extra, at(step.x, step.y));
            EXPECT_EQ(::GetCapture() == a, step.held) << step.message;
        }
        EXPECT_EQ(clicks, c.clicks);
    }

    // A press of any button gives the focus, to a box that the tab key
    // passes by too.
    const HWND b = form.pictureBox("B").window();
    for (UINT press : {WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONDOWN}) {
        ::SetFocus(a);
        ::SendMessageW(b, press, 0, at(5, 5));
        ::SendMessageW(b, press + 1, 0, at(5, 5));
        EXPECT_EQ(::GetFocus(), b) << press;
    }
}

// Tab and Shift+Tab go round the picture boxes and a hosted control's window
// by TabIndex, past a box without a tab stop; the first to take the focus by
// tab has it once the form is shown.
TEST_F(Win32FormTest, TheTabKeyGoesRoundPictureBoxesAndControlWindowsByTabIndex)
{
    Win32Form form(forms::DesignReader::read(fullDesign(m_picture), "Form1.form"), 1);
    forms::host::Win32ControlPointer pointer;
    FakePictureCodec codec;
    {
        forms::host::ControlHost host({{}, false}, pointer, codec,
            [](std::function<void()> tick) { return forms::Runtime::eventLoop().makeTicker(std::move(tick)); });
        host.addKind<StandInControl>("StandIn");
        host.load(form.controlWindows(),
            forms::DesignReader::read("Begin Form Form1\n    Begin StandIn S\n        Left = 300\n        Top = 150\n"
                                      "        Width = 600\n        Height = 300\n        TabIndex = 3\n    End\nEnd\n",
                "Controls.form"));
        const HWND s = forms::host::Win32ControlWindows::nativeWindowOf(*host.hosted("S").window());
        const HWND a = form.pictureBox("A").window();
        const HWND b = form.pictureBox("B").window();
        const HWND c = form.pictureBox("C").window();
        form.show();
        pump();
        EXPECT_EQ(::GetFocus(), c) << "B, first by TabIndex, takes no focus by tab";

        BYTE keys[256]{};
        const auto tab = [&](bool shift) {
            ASSERT_TRUE(::GetKeyboardState(keys));
            keys[VK_SHIFT] = shift ? 0x80 : 0;
            ASSERT_TRUE(::SetKeyboardState(keys));
            const HWND from = ::GetFocus();
            ASSERT_TRUE(::PostMessageW(from, WM_KEYDOWN, VK_TAB, 1));
            ASSERT_TRUE(::PostMessageW(from, WM_CHAR, L'\t', 1));
            ASSERT_TRUE(::PostMessageW(from, WM_KEYUP, VK_TAB, LPARAM(0xC0000001)));
            pump();
        };
        std::vector<HWND> forwards;
        for (int i = 0; i < 4; ++i) {
            tab(false);
            forwards.push_back(::GetFocus());
        }
        EXPECT_EQ(forwards, (std::vector<HWND>{a, s, c, a}));
        std::vector<HWND> backwards;
        for (int i = 0; i < 4; ++i) {
            tab(true);
            backwards.push_back(::GetFocus());
        }
        EXPECT_EQ(backwards, (std::vector<HWND>{c, s, a, c}));

        ::SendMessageW(b, WM_LBUTTONDOWN, 0, at(5, 5));
        ::SendMessageW(b, WM_LBUTTONUP, 0, at(5, 5));
        ASSERT_EQ(::GetFocus(), b);
        tab(false);
        EXPECT_EQ(::GetFocus(), c) << "from the box without a tab stop, the next by TabIndex";

        // Deactivated and activated again, the form gives the focus back to
        // the box that had it.
        const HWND other = ::CreateWindowExW(0, L"STATIC", L"another window", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
            nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(other, nullptr);
        ::SetActiveWindow(other);
        pump();
        EXPECT_EQ(::GetActiveWindow(), other);
        EXPECT_NE(::GetFocus(), c);
        ::SetActiveWindow(form.window());
        pump();
        EXPECT_EQ(::GetFocus(), c);
        ::DestroyWindow(other);
        keys[VK_SHIFT] = 0;
        ::SetKeyboardState(keys);
    }
    EXPECT_TRUE(form.controlWindows().tabOrder().empty()) << "the picture boxes are no hosted control's windows";
}

// A child block the form takes none of, a second picture box of one name and
// a picture box the form lacks are design errors naming the design and line.
TEST_F(Win32FormTest, DesignFaultsNameTheDesignAndLine)
{
    struct Case {
        const char* what;
        std::string children;
        int line;
    };
    const Case cases[] = {
        {"a child block of another kind", "    Begin Frame Frame1\n    End\n", 6},
        {"a second picture box of one name", "    Begin PictureBox P\n    End\n    Begin PictureBox p\n    End\n", 8},
        {"a picture box's key it does not take", "    Begin PictureBox P\n        Pictur = \"x\"\n    End\n", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Win32Form form(forms::DesignReader::read(design("", c.children), "Bad.form"), 1);
            ADD_FAILURE() << "built";
        } catch (const forms::DesignError& error) {
            EXPECT_EQ(error.design(), "Bad.form");
            EXPECT_EQ(error.line(), c.line);
        }
    }
    Win32Form form(forms::DesignReader::read(design("", "    Begin PictureBox P\n    End\n"), "Good.form"), 1);
    EXPECT_THROW(form.pictureBox("Q"), forms::DesignError);
}

// Closed by the user, the form goes and the program ends with status 0.
TEST_F(Win32FormTest, ClosingTheFormEndsTheProgram)
{
    Win32Form form(forms::DesignReader::read(design("", ""), "Close.form"), 1);
    form.show();
    pump();
    ASSERT_FALSE(forms::Runtime::isEnding());
    ::SendMessageW(form.window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(form.window()));
    EXPECT_TRUE(forms::Runtime::isEnding());
    EXPECT_EQ(forms::Runtime::exitStatus(), 0);
    MSG quit;
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the event loop is told to return";
    EXPECT_EQ(quit.wParam, 0u);
    forms::Runtime::reset();
}

} // namespace
