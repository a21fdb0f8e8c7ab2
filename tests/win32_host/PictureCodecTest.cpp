#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/host/Win32PictureCodec.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using forms::host::PictureCodec;
using test_support::Rgba;

namespace {

// Straight 0xAARRGGBB, as the codec gives pixels.
std::uint32_t word(Rgba c)
{
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// 3 x 2: a different colour at each pixel, so a flipped or mirrored picture
// shows; the PNG's bottom row half see-through, its colours straight.
Rgba opaque(int x, int y)
{
    return {std::uint8_t(80 * x + 10), std::uint8_t(100 * y + 20), std::uint8_t(200 - 60 * x), 255};
}
Rgba translucent(int x, int y)
{
    Rgba c = opaque(x, y);
    c.a = y == 0 ? 255 : 51;
    return c;
}

// A BMP's headers alone: they state the size, and no pixel follows.
std::string bmpHeaderOnly(int width, int height) { return test_support::bmp(width, height, opaque).substr(0, 14 + 40); }

std::vector<std::uint32_t> pixelsOf(const raster::Picture& picture)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            pixels.push_back(picture.argb(x, y));
    return pixels;
}

std::vector<std::uint32_t> expected(const std::function<Rgba(int, int)>& pixel)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels.push_back(word(pixel(x, y)));
    return pixels;
}

struct Win32PictureCodecTest : ::testing::Test {
    Win32PictureCodecTest() { forms::win32::start("Win32PictureCodecTest"); }
    PictureCodec& codec = forms::host::win32PictureCodec();
    test_support::TempFolder folder;
};

// A BMP and a PNG, from their files and from their bytes: every pixel where
// the picture has it, top row first, a PNG's alpha straight.
TEST_F(Win32PictureCodecTest, PicturesAreReadPixelForPixelFromFilesAndBytes)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::uint32_t> pixels;
    };
    const Case cases[] = {
        {"picture.bmp", test_support::bmp(3, 2, opaque), expected(opaque)},
        {"picture.png", test_support::png(3, 2, translucent), expected(translucent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::writeBytes(folder / c.name, c.bytes);
        ASSERT_TRUE(codec.isFile(folder / c.name));
        for (const forms::host::PictureRef& picture : {codec.readFile(folder / c.name, 3), codec.decode(c.bytes, 3)}) {
            ASSERT_TRUE(picture);
            ASSERT_EQ(picture->width(), 3);
            ASSERT_EQ(picture->height(), 2);
            EXPECT_EQ(pixelsOf(*picture), c.pixels);
        }
    }
}

// A side beyond the bound is told by the header, before any pixel: the
// header-only file would fail to decode.
TEST_F(Win32PictureCodecTest, APictureBeyondTheBoundIsTooLargeByItsHeader)
{
    struct Case {
        const char* what;
        std::string bytes;
        int maxSide;
        int width, height;
    };
    const Case cases[] = {
        {"one column too wide", test_support::png(3, 2, translucent), 2, 3, 2},
        {"one row too high", test_support::bmp(2, 3, opaque), 2, 2, 3},
        {"a header of 70000 x 9 alone", bmpHeaderOnly(70000, 9), 4096, 70000, 9},
        {"a header of 9 x 70000 alone", bmpHeaderOnly(9, 70000), 4096, 9, 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::writeBytes(folder / "large", c.bytes);
        for (int from = 0; from < 2; ++from) {
            try {
                from == 0 ? codec.decode(c.bytes, c.maxSide) : codec.readFile(folder / "large", c.maxSide);
                ADD_FAILURE() << "no error";
            } catch (const PictureCodec::TooLarge& large) {
                EXPECT_EQ(large.width, c.width);
                EXPECT_EQ(large.height, c.height);
            }
        }
    }
    EXPECT_THROW(codec.decode(bmpHeaderOnly(9, 9), 4096), std::runtime_error) << "the header-only file has no pixels";
}

TEST_F(Win32PictureCodecTest, WhatHoldsNoPictureIsAnErrorAndNoFile)
{
    test_support::writeBytes(folder / "garbage.png", "\x89PNG and then nothing of one");
    const std::string halfAPng = test_support::png(3, 2, translucent).substr(0, 40);
    for (const std::string& bytes : {std::string("not a picture"), halfAPng, std::string()}) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(codec.decode(bytes, 100), std::runtime_error);
    }
    EXPECT_THROW(codec.readFile(folder / "garbage.png", 100), std::runtime_error);
    EXPECT_THROW(codec.readFile(folder / "missing.png", 100), std::runtime_error);
    EXPECT_TRUE(codec.isFile(folder / "garbage.png"));
    EXPECT_FALSE(codec.isFile(folder / "missing.png"));
    EXPECT_FALSE(codec.isFile(folder.path())) << "a folder";
    EXPECT_FALSE(codec.isFile(":/tests/no-such-picture.png")) << "a picture the program does not hold";
}

// Written as PNG and read back, every pixel comes back, alpha 0 among them.
TEST_F(Win32PictureCodecTest, APictureWrittenAsPngReadsBackTheSame)
{
    const std::vector<std::uint32_t> argb{0xFF102030, 0x80FF0000, 0x00000000, 0x3300FF00, 0xFFFFFFFF, 0xFF0000FF};
    const raster::Picture picture(3, 2, argb);
    const std::string png = codec.encodePng(picture);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const forms::host::PictureRef back = codec.decode(png, 3);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(pixelsOf(*back), argb);
}

} // namespace
