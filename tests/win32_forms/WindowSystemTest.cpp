#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/forms/Win32WindowSystem.h"
#include "platform/design/DesignError.h"
#include "platform/win32/System.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using test_support::png;
using test_support::Rgba;

// The premultiplied 0xAARRGGBB word of a straight colour. The tests' colours
// are multiples of 5 and their alphas 0, 51 or 255, so c * a / 255 is whole
// and every rounding rule a converter may use gives it.
std::uint32_t premultiplied(Rgba c)
{
    const auto times = [&](std::uint32_t v) { return v * c.a / 255; };
    return std::uint32_t(c.a) << 24 | times(c.r) << 16 | times(c.g) << 8 | times(c.b);
}

// 6 x 4: red and blue across, green down; rows of alpha 255, 51, 0, 255.
Rgba gradient(int x, int y)
{
    constexpr std::array<std::uint8_t, 4> alphas{255, 51, 0, 255};
    return {std::uint8_t(40 * x), std::uint8_t(60 * y), std::uint8_t(250 - 50 * x), alphas[std::size_t(y)]};
}

constexpr Rgba Inside{200, 100, 50, 51};
constexpr Rgba Outside{0, 250, 0, 255};

struct Win32WindowSystemTest : ::testing::Test {
    Win32WindowSystemTest()
        : system(forms::win32::start("Win32FormsTest"))
    {
        test_support::writeBytes(folder / "gradient.png", png(6, 4, gradient));
        // The top-left 4 x 3 are one colour, the rest another.
        test_support::writeBytes(
            folder / "corner.png", png(6, 4, [](int x, int y) { return x < 4 && y < 3 ? Inside : Outside; }));
    }
    std::string path(const char* name) const { return ::win32::toUtf8((folder / name).wstring()); }

    forms::WindowSystem& system;
    test_support::TempFolder folder;
};

// The top-left part a window of the asked size shows, premultiplied, pixel
// for pixel; the whole picture where the window is larger, nothing where it
// has no area.
TEST_F(Win32WindowSystemTest, APictureIsClippedToTheWindowAndPremultiplied)
{
    struct Case {
        std::int32_t width, height;
        std::int32_t expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{4, 3, 4, 3}, Case{6, 4, 6, 4}, Case{10, 2, 6, 2}, Case{100, 100, 6, 4}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const forms::PictureImage picture = system.readPicture(path("gradient.png"), c.width, c.height, 1);
        ASSERT_EQ(picture.width, c.expectedWidth);
        ASSERT_EQ(picture.height, c.expectedHeight);
        ASSERT_EQ(picture.pixels.size(), std::size_t(c.expectedWidth * c.expectedHeight));
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                EXPECT_EQ(picture.pixels[std::size_t(y * picture.width + x)], premultiplied(gradient(x, y)))
                    << "at " << x << ", " << y;
    }
    for (const auto& [width, height] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{-1, 3}}) {
        const forms::PictureImage none = system.readPicture(path("gradient.png"), width, height, 1);
        EXPECT_EQ(none.width, 0);
        EXPECT_EQ(none.height, 0);
        EXPECT_TRUE(none.pixels.empty());
    }
}

// Scaled, the part covers ceil(size * scale) device pixels and holds only
// what the part holds: it is clipped before it is scaled.
TEST_F(Win32WindowSystemTest, AScaledPictureIsThePartAloneOnMoreDevicePixels)
{
    struct Case {
        double scale;
        std::int32_t width, height;
    };
    for (const Case& c : {Case{2, 8, 6}, Case{1.5, 6, 5}, Case{1.25, 5, 4}, Case{0.5, 2, 2}}) {
        SCOPED_TRACE(c.scale);
        const forms::PictureImage picture = system.readPicture(path("corner.png"), 4, 3, c.scale);
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i)
            ASSERT_EQ(picture.pixels[i], premultiplied(Inside)) << "pixel " << i;
    }
}

TEST_F(Win32WindowSystemTest, WhatHoldsNoPictureIsAnError)
{
    test_support::writeBytes(folder / "text.png", "not a picture");
    for (const std::string& where :
        {path("missing.png"), path("text.png"), std::string(":/tests/no-such-picture.png")}) {
        SCOPED_TRACE(where);
        EXPECT_THROW(system.readPicture(where, 4, 3, 1), std::runtime_error);
    }
}

// The icon's width and height as the system holds them.
std::pair<LONG, LONG> iconSize(HICON icon)
{
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info))
        return {0, 0};
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

// An icon file or a built-in icon in the sizes of the system's title bar and
// Alt+Tab entry; none from a path that holds none.
TEST_F(Win32WindowSystemTest, AnIconIsReadInTheSystemsTwoSizes)
{
    for (const std::string& where : {std::string(QUILLOMET_ICON_FILE), std::string(":/overlay/icon.ico")}) {
        SCOPED_TRACE(where);
        const std::unique_ptr<forms::WindowIcon> icon = system.readIcon(where);
        const auto* win32 = dynamic_cast<const forms::win32::Win32Icon*>(icon.get());
        ASSERT_NE(win32, nullptr);
        EXPECT_EQ(
            iconSize(win32->big), std::pair(LONG(::GetSystemMetrics(SM_CXICON)), LONG(::GetSystemMetrics(SM_CYICON))));
        EXPECT_EQ(iconSize(win32->small),
            std::pair(LONG(::GetSystemMetrics(SM_CXSMICON)), LONG(::GetSystemMetrics(SM_CYSMICON))));
    }
    test_support::writeBytes(folder / "text.ico", "not an icon");
    for (const std::string& where : {path("missing.ico"), path("text.ico"), std::string(":/overlay/missing.ico")}) {
        SCOPED_TRACE(where);
        EXPECT_EQ(system.readIcon(where), nullptr);
    }
}

// A design built into the program under its path's resource name reads as
// the same design from its file; one the program does not hold names the
// file in its error.
TEST_F(Win32WindowSystemTest, ADesignIsReadFromTheProgramOrFromItsFile)
{
    for (const std::string& where :
        {std::string(":/tests/win32_forms/Probe.form"), std::string(QUILLOMET_PROBE_FORM)}) {
        SCOPED_TRACE(where);
        const forms::DesignNode form = system.readDesign(where);
        EXPECT_EQ(form.design(), "Probe.form");
        EXPECT_TRUE(form.isKind("Form"));
        EXPECT_EQ(form.name(), "Probe");
        EXPECT_EQ(form.int32("Left", 0), 1500);
        EXPECT_EQ(form.text("Caption"), "探针");
        ASSERT_EQ(form.children().size(), 1u);
        EXPECT_TRUE(form.children()[0].isKind("Timer"));
        EXPECT_EQ(form.children()[0].int32("Interval", 0), 250);
    }
    struct Case {
        std::string where;
        const char* problem;
    };
    for (const Case& c : {Case{":/tests/win32_forms/Missing.form", "is not built into the program"},
             Case{path("Missing.form"), "cannot be opened"}}) {
        SCOPED_TRACE(c.where);
        try {
            system.readDesign(c.where);
            ADD_FAILURE() << "read a design that is not there";
        } catch (const forms::DesignError& error) {
            EXPECT_EQ(error.design(), "Missing.form");
            EXPECT_EQ(error.problem(), c.problem);
        }
    }
}

// Of EnumFontFamiliesExW: the first face found ends the listing.
int CALLBACK faceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Whether GDI knows a face of that name, as a label would ask for it.
bool faceKnown(const wchar_t* face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(wanted.lfFaceName, face);
    HDC screen = ::CreateCompatibleDC(nullptr);
    bool found = false;
    ::EnumFontFamiliesExW(screen, &wanted, faceFound, reinterpret_cast<LPARAM>(&found), 0);
    ::DeleteDC(screen);
    return found;
}

// The shipped font is registered for this process alone; a file that is not
// there registers nothing. The process had no Pelmora before.
TEST_F(Win32WindowSystemTest, TheShippedFontAddsItsFace)
{
    ASSERT_FALSE(faceKnown(L"Pelmora")) << "the face is known before the font is added: the test proves nothing";
    EXPECT_FALSE(system.addFont(folder / "missing.ttf"));
    EXPECT_FALSE(faceKnown(L"Pelmora"));
    EXPECT_TRUE(system.addFont(QUILLOMET_FONT_FILE));
    EXPECT_TRUE(faceKnown(L"Pelmora"));
}

} // namespace
