/*
 * Composes small frames from a background, a picture and rows of text coverage, then checks the
 * pixels and the change that compose reports. With a colour key set, a pixel is either key or
 * opaque text, and the change lists which areas joined or left that shape. Without a key, text
 * blends by its coverage and the shape stays the whole frame. Each test sets the background and
 * the size before it composes, and pixels are 0xAARRGGBB.
 */
#include "platform/compose/FrameComposer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using compose::FrameComposer;
using compose::TextLayer;
using raster::Rect;

constexpr std::uint32_t Key = 0xFF00FF00;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Red = 0xFFFF0000;

// One row of coverage at (left, top).
struct Row {
    std::vector<std::uint8_t> coverage;

    // The layer is built from a pointer into coverage, so keep the row alive until compose has
    // run. Right and bottom are exclusive: four values at left 1 cover x 1 to 4 and give a right
    // edge of 5.
    TextLayer at(std::int32_t left, std::int32_t top, std::uint32_t colour) const
    {
        const auto width = std::int32_t(coverage.size());
        return {{left, top, left + width, top + 1}, colour, {coverage.data(), width, 1, width}};
    }
};

// Copies the pixels out, so that an expected row can still be compared after a later compose. A
// single row is asked for, hence the stride does not matter.
std::vector<std::uint32_t> rowOf(const FrameComposer& composer, std::int32_t y)
{
    const compose::PixelView view = composer.framePart({0, y, composer.width(), y + 1});
    return {view.bits, view.bits + view.width};
}

TEST(FrameComposer, OverTheKeyAPixelIsTextWhenCoveredAtLeastHalfAndOnlyTheShapesChangeIsTold)
{
    FrameComposer composer;
    composer.setBackground(Key);
    composer.setColourKey(Key);
    composer.resize(6, 200);
    // Far below the first strip of rows, as a clock's digits lie.
    const Row text{{0, 127, 128, 255}};
    FrameComposer::Change change = composer.compose({0, 0, 6, 200}, std::vector{text.at(1, 150, White)});
    EXPECT_EQ(change.repaint, (Rect{3, 150, 5, 151}));
    ASSERT_EQ(change.added.size(), 1u);
    EXPECT_EQ(change.added[0], (Rect{3, 150, 5, 151}));
    EXPECT_TRUE(change.removed.empty());
    EXPECT_EQ(rowOf(composer, 150), (std::vector<std::uint32_t>{Key, Key, Key, White, White, Key}));
    EXPECT_EQ(composer.drawn(), (std::vector<Rect>{{3, 150, 5, 151}}));

    // Half covered by white over full red: one blend of the two, opaque.
    const Row under{{0, 0, 0, 255}};
    const Row over{{0, 0, 0, 128}};
    // Now only x 4 is covered. Pixel x 3 falls back to the key and is reported as removed; x 4
    // stays in the shape but changes colour, so it counts for repaint alone.
    change = composer.compose({0, 150, 6, 151}, std::vector{under.at(1, 150, Red), over.at(1, 150, White)});
    EXPECT_EQ(change.repaint, (Rect{3, 150, 5, 151}));
    EXPECT_EQ(change.removed.size(), 1u);
    EXPECT_EQ(change.removed[0], (Rect{3, 150, 4, 151}));
    EXPECT_TRUE(change.added.empty());
    // red 255 * 127/255 + white 128: 255; green and blue 128.
    EXPECT_EQ(rowOf(composer, 150), (std::vector<std::uint32_t>{Key, Key, Key, Key, 0xFFFF8080, Key}));

    // Filled with 1 so that a pixel left unwritten would show: key pixels must come out as 0.
    // Index 10 is x 4 in the second row, y 150.
    std::vector<std::uint32_t> seen(6 * 2, 1);
    composer.seeThrough({0, 149, 6, 151}, seen.data(), 6);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF8080, 0}));
}

TEST(FrameComposer, OverAColourTextBlendsByItsCoverage)
{
    FrameComposer composer;
    composer.setBackground(0xFF000000);
    composer.resize(4, 1);
    const Row text{{0, 64, 128, 255}};
    const FrameComposer::Change change = composer.compose({0, 0, 4, 1}, std::vector{text.at(0, 0, White)});
    // white * coverage / 255 over black: the coverage itself in each channel.
    EXPECT_EQ(rowOf(composer, 0), (std::vector<std::uint32_t>{0xFF000000, 0xFF404040, 0xFF808080, White}));
    // Coverage 0 leaves x 0 as it was, so the repaint starts at x 1.
    EXPECT_EQ(change.repaint, (Rect{1, 0, 4, 1}));
    EXPECT_FALSE(change.shapeChanged());
    EXPECT_EQ(composer.drawn(), (std::vector<Rect>{{0, 0, 4, 1}}));
}

TEST(FrameComposer, APictureLiesOverTheBackgroundAndUnderTheTexts)
{
    FrameComposer composer;
    composer.setBackground(0xFF0000FF);
    composer.resize(3, 1);
    // Half-transparent red (premultiplied), opaque green; the picture ends
    // before the frame does.
    const std::vector<std::uint32_t> picture{0x80800000, 0xFF00FF00};
    composer.setPicture({picture.data(), 2, 1, 2});
    const Row text{{0, 255}};
    composer.compose({0, 0, 3, 1}, std::vector{text.at(0, 0, White)});
    // red 128 + blue 255 * 127/255.
    EXPECT_EQ(rowOf(composer, 0), (std::vector<std::uint32_t>{0xFF80007F, White, 0xFF0000FF}));
}

} // namespace
