/*
 * Checks gradient painting against exact pixel values: splitting a colour into its channels,
 * filling a stored rectangle between two colours, building a rounded colour ramp, and blending
 * four corners. Surfaces start filled with Marker, so a pixel that ought to stay untouched can be
 * told from a painted one. A two-colour test first stores the rectangle and then fills it through
 * the surface's hdc, while a four-colour test passes position and size with each call. The two
 * kinds round differently: a quarter of 255 is 63 in the two-colour fill and 64 in a ramp.
 */
#include "platform/control/ImageSurface.h"
#include "platform/raster/OutOfRangeError.h"
#include "styled_button/ColourParts.h"
#include "styled_button/FourColourGradient.h"
#include "styled_button/TwoColourGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using raster::Colour;
using raster::rgb;
using styled_button::ColourTriple;

// No painted pixel is expected to have this colour. Its red of 1 is also what the row check for an
// unpainted row looks for.
constexpr Colour Marker = rgb(1, 2, 3);

// Keeps the 32 bits and changes only the sign: the four-colour tests hold their corners as signed
// numbers, so 0x80FFFFFF goes in negative with its low bytes intact.
std::int32_t value(Colour colour) { return static_cast<std::int32_t>(colour.value()); }

// Red sits in the lowest byte, then green, then blue, and the top byte is ignored: 0xFF123456
// gives 0x56, 0x34 and 0x12.
TEST(ColourParts, TakeTheLowThreeBytes)
{
    struct Case {
        std::uint32_t colour;
        int red, green, blue;
    };
    const Case cases[] = {
        {0x00030201u, 1, 2, 3},
        {0x00FFFFFFu, 255, 255, 255},
        {0x00000000u, 0, 0, 0},
        {0x8000000Fu, 15, 0, 0}, // the button-face system colour is not translated
        {0xFF123456u, 0x56, 0x34, 0x12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(styled_button::RedPart(Colour(c.colour)), c.red) << std::hex << c.colour;
        EXPECT_EQ(styled_button::GreenPart(Colour(c.colour)), c.green) << std::hex << c.colour;
        EXPECT_EQ(styled_button::BluePart(Colour(c.colour)), c.blue) << std::hex << c.colour;
    }
}

// The rectangle lives beside the surface because setting it and filling it are separate calls;
// each test has to store its corners before it draws.
struct TwoColourFixture : ::testing::Test {
    control::ImageSurface surface{4, 4, Marker};
    raster::Rect gradientRect;

    // Reads one row of red values. Red alone is enough here, as the blends compared this way run
    // between black and white.
    std::vector<int> reds(int y)
    {
        std::vector<int> row;
        for (int x = 0; x < 4; ++x) {
            row.push_back(surface.image().pixel(x, y).red());
        }
        return row;
    }
};

// The corners are neither sorted nor clamped: a right edge of 3 stays to the left of 157, and a
// bottom of -2 stays negative.
TEST_F(TwoColourFixture, SetGradientRectStoresCornersAsGiven)
{
    styled_button::SetGradientRect(gradientRect, 157, 37, 3, -2);
    EXPECT_EQ(gradientRect, (raster::Rect{157, 37, 3, -2}));
}

TEST_F(TwoColourFixture, HorizontalAndVerticalBlends)
{
    // Black to white over 4 pixels: 255 * i / 4 rounded down: 0, 63, 127, 191.
    styled_button::SetGradientRect(gradientRect, 0, 0, 4, 2);
    styled_button::DrawGradientTwoColour(
        gradientRect, surface.hdc(), styled_button::GradientHorizontal, raster::Black, raster::White);
    EXPECT_EQ(reds(0), (std::vector<int>{0, 63, 127, 191}));
    EXPECT_EQ(reds(1), (std::vector<int>{0, 63, 127, 191}));
    // The bottom edge of 2 is exclusive, so row 2 still shows Marker's red of 1.
    EXPECT_EQ(reds(2), std::vector<int>(4, 1));

    styled_button::SetGradientRect(gradientRect, 0, 0, 4, 4);
    styled_button::DrawGradientTwoColour(
        gradientRect, surface.hdc(), styled_button::GradientVertical, raster::White, raster::Black);
    // 255 - 255 * i / 4 rounded down: 255, 191, 127, 63.
    EXPECT_EQ(reds(0), std::vector<int>(4, 255));
    EXPECT_EQ(reds(1), std::vector<int>(4, 191));
    EXPECT_EQ(reds(3), std::vector<int>(4, 63));
}

TEST_F(TwoColourFixture, EqualColoursGiveAFlatFillAndSystemColoursTheirLowBytes)
{
    styled_button::SetGradientRect(gradientRect, 0, 0, 4, 4);
    styled_button::DrawGradientTwoColour(
        gradientRect, surface.hdc(), styled_button::GradientVertical, rgb(238, 238, 238), rgb(238, 238, 238));
    // The last pixel is the one to look at: any step between equal colours would have added up
    // most by here.
    EXPECT_EQ(surface.image().pixel(3, 3), rgb(238, 238, 238));
    // 0x8000000F would be the button face (240, 240, 240) if translated; the low bytes are red 15.
    styled_button::DrawGradientTwoColour(
        gradientRect, surface.hdc(), styled_button::GradientVertical, Colour(0x8000000Fu), Colour(0x8000000Fu));
    EXPECT_EQ(surface.image().pixel(0, 0), rgb(15, 0, 0));
    EXPECT_EQ(surface.image().pixel(3, 3), rgb(15, 0, 0));
}

// Both draws use the rectangle stored once at the start, so a draw must not change it. The numbers
// are edges and not a size: 1, 1, 3, 3 covers pixels 1 and 2 each way, and (3, 3) keeps Marker.
TEST_F(TwoColourFixture, TheRectangleStaysSetAndTheSecondFillWins)
{
    styled_button::SetGradientRect(gradientRect, 1, 1, 3, 3);
    styled_button::DrawGradientTwoColour(gradientRect, surface.hdc(), 1, rgb(10, 10, 10), rgb(10, 10, 10));
    styled_button::DrawGradientTwoColour(gradientRect, surface.hdc(), 0, rgb(20, 0, 0), rgb(20, 0, 0));
    EXPECT_EQ(surface.image().pixel(1, 1), rgb(20, 0, 0));
    EXPECT_EQ(surface.image().pixel(2, 2), rgb(20, 0, 0));
    EXPECT_EQ(surface.image().pixel(3, 3), Marker);
}

// A zero handle and the modes 2 and -1, outside the accepted 0 and 1, must leave the pixels as
// they were. The calls report nothing that the test could check instead.
TEST_F(TwoColourFixture, FailingFillsLeaveTheSurface)
{
    styled_button::SetGradientRect(gradientRect, 0, 0, 4, 4);
    styled_button::DrawGradientTwoColour(gradientRect, 0, 0, raster::White, raster::White);
    styled_button::DrawGradientTwoColour(gradientRect, surface.hdc(), 2, raster::White, raster::White);
    styled_button::DrawGradientTwoColour(gradientRect, surface.hdc(), -1, raster::White, raster::White);
    EXPECT_EQ(surface.image().pixel(0, 0), Marker);
}

// Equal channels let the ramp tests judge a whole entry by its red value.
ColourTriple grey(std::uint8_t level) { return {level, level, level}; }

std::vector<int> reds(const std::vector<ColourTriple>& ramp)
{
    std::vector<int> values;
    for (const ColourTriple& triple : ramp) {
        values.push_back(triple.red);
    }
    return values;
}

// Entry i is from + i * step with step = (to - from) / n, rounded to the nearest whole number and
// to the even one on a half. The end colour would be entry n, one past the last: for 4 entries
// from 0 to 255 the step is 63.75 and entry 3 is 191.25, so 191. Length 1 gives just the start,
// and length 0 gives an empty ramp without an error.
TEST(BuildColourRamp, StepsFromTheStartAndStopsAStepShort)
{
    struct Case {
        int n, from, to;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {2, 0, 1, {0, 0}}, // 0.5 goes to 0
        {2, 1, 2, {1, 2}}, // 1.5 goes to 2
        {2, 0, 255, {0, 128}}, // 127.5 goes to 128
        {4, 0, 255, {0, 64, 128, 191}}, // 63.75, 127.5, 191.25
        {3, 255, 0, {255, 170, 85}}, // step -85
        // step = 1/3 held as a float (0.3333333432...): 0.33 and 0.67 go to 0 and 1
        {3, 0, 1, {0, 0, 1}},
        {6, 0, 3, {0, 0, 1, 2, 2, 2}}, // 0.5, 1.5, 2.5 to the even neighbour
        // step 25.5: 25.5 -> 26, 76.5 -> 76, 127.5 -> 128, 178.5 -> 178, 229.5 -> 230
        {10, 0, 255, {0, 26, 51, 76, 102, 128, 153, 178, 204, 230}},
        {1, 200, 0, {200}},
        {0, 0, 255, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            reds(styled_button::BuildColourRamp(c.n, grey(std::uint8_t(c.from)), grey(std::uint8_t(c.to)))), c.expected)
            << c.n << " from " << c.from << " to " << c.to;
    }
}

// The triple is written blue first and red last, so mixing up the order would swap the rising and
// the falling channel.
TEST(BuildColourRamp, ChannelsRunSeparately)
{
    // Over 2: blue 0 -> 255 gives 0, 128; green stays 10; red 255 -> 0 gives 255, 127.5 -> 128.
    const std::vector<ColourTriple> ramp =
        styled_button::BuildColourRamp(2, ColourTriple{0, 10, 255}, ColourTriple{255, 10, 0});
    ASSERT_EQ(ramp.size(), 2u);
    EXPECT_EQ(ramp[0], (ColourTriple{0, 10, 255}));
    EXPECT_EQ(ramp[1], (ColourTriple{128, 10, 128}));
}

// Only a negative length is refused; zero is a valid, empty ramp in the table above.
TEST(BuildColourRamp, NegativeLengthIsOutOfRange)
{
    EXPECT_THROW(styled_button::BuildColourRamp(-1, grey(0), grey(255)), raster::OutOfRangeError);
}

// The surface is larger than most of the blocks drawn on it, which leaves Marker pixels around
// them to reveal painting outside the block.
struct FourColourFixture : ::testing::Test {
    control::ImageSurface surface{12, 8, Marker};

    // Corners go in the order top left, top right, bottom left, bottom right. Sizes are passed on
    // unchecked, so that zero and negative ones reach the function under test.
    void draw(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, Colour topLeft,
        Colour topRight, Colour bottomLeft, Colour bottomRight)
    {
        const std::int32_t hdc = surface.hdc();
        const std::int32_t tl = value(topLeft), tr = value(topRight), bl = value(bottomLeft), br = value(bottomRight);
        styled_button::DrawGradientFourColour(hdc, left, top, width, height, tl, tr, bl, br);
    }

    Colour at(int x, int y) const { return surface.image().pixel(x, y); }

    // Says nothing about the pixels inside the block; those need their own checks. With a width
    // and height of 0 no pixel counts as inside, so the whole surface must still be Marker.
    bool untouchedOutside(int left, int top, int width, int height) const
    {
        for (int y = 0; y < surface.image().height(); ++y) {
            for (int x = 0; x < surface.image().width(); ++x) {
                const bool inside = x >= left && x < left + width && y >= top && y < top + height;
                if (!inside && at(x, y) != Marker) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(FourColourFixture, OneColumnTwoRowsStopsShortOfWhite)
{
    // Left edge black -> white over 2: 0 and 127.5 -> 128. A one-pixel row is its left edge colour.
    draw(3, 2, 1, 2, raster::Black, rgb(255, 0, 0), raster::White, rgb(0, 0, 255));
    // Red and blue in the right-hand corners would tint this pixel if the right edge played a part
    // in a one-pixel row.
    EXPECT_EQ(at(3, 2), rgb(0, 0, 0));
    EXPECT_EQ(at(3, 3), rgb(128, 128, 128));
    EXPECT_TRUE(untouchedOutside(3, 2, 1, 2));
}

TEST_F(FourColourFixture, TwoByTwoBlendsFromTheRoundedEdges)
{
    // Left edge 0 -> 255: 0, 128. Right edge 255 -> 0: 255, 127.5 -> 128.
    // Row 0: 0 -> 255 over 2: 0, 128. Row 1: 128 -> 128: 128, 128.
    draw(0, 0, 2, 2, raster::Black, raster::White, raster::White, raster::Black);
    EXPECT_EQ(at(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(at(1, 0), rgb(128, 128, 128));
    EXPECT_EQ(at(0, 1), rgb(128, 128, 128));
    EXPECT_EQ(at(1, 1), rgb(128, 128, 128));
    EXPECT_TRUE(untouchedOutside(0, 0, 2, 2));
}

TEST_F(FourColourFixture, EqualCornersGiveAFlatBlock)
{
    draw(1, 1, 10, 6, rgb(16, 64, 84), rgb(16, 64, 84), rgb(16, 64, 84), rgb(16, 64, 84));
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 11; ++x) {
            EXPECT_EQ(at(x, y), rgb(16, 64, 84)) << x << "," << y;
        }
    }
    // The block leaves a border one pixel wide on all four sides, so an overrun in any direction
    // is caught.
    EXPECT_TRUE(untouchedOutside(1, 1, 10, 6));
}

TEST_F(FourColourFixture, EqualTopAndBottomPairsGiveFlatRows)
{
    // Down 4 rows from black to white: 0, 63.75 -> 64, 127.5 -> 128, 191.25 -> 191.
    draw(0, 0, 11, 4, raster::Black, raster::Black, raster::White, raster::White);
    const int expected[] = {0, 64, 128, 191};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 11; ++x) {
            EXPECT_EQ(at(x, y), rgb(expected[y], expected[y], expected[y])) << x << "," << y;
        }
    }
}

// At three bytes a pixel none of these widths fills whole four-byte words: 5 pixels take 15 bytes,
// for example. Width 4, at 12 bytes, would come out even and is left out.
TEST_F(FourColourFixture, RowsThatAreNotWholeWordsAreDrawnWhole)
{
    // Black on the left, white on the right; a row of width w steps by 255 / w.
    struct Case {
        int width;
        std::vector<int> row;
    };
    const Case cases[] = {
        {1, {0}},
        {2, {0, 128}},
        {3, {0, 85, 170}},
        {5, {0, 51, 102, 153, 204}},
        {6, {0, 42, 85, 128, 170, 212}}, // step 42.5: 42.5 -> 42, 127.5 -> 128, 212.5 -> 212
        {7, {0, 36, 73, 109, 146, 182, 219}},
    };
    for (const Case& c : cases) {
        // A new surface for each width keeps the pixels of one case from being mistaken for those
        // of the next.
        control::ImageSurface fresh(12, 8, Marker);
        const std::int32_t hdc = fresh.hdc(), left = 2, top = 3, height = 2;
        // Left corners black and right corners white make both rows of the block identical, so one
        // expected row serves for both.
        const std::int32_t black = 0, white = value(raster::White);
        styled_button::DrawGradientFourColour(hdc, left, top, c.width, height, black, white, black, white);
        // Rows 2 and 5 lie just above and below the block, and x runs over the full surface width,
        // so spilling past any edge fails.
        for (int y = 2; y <= 5; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = y >= 3 && y < 5 && x >= 2 && x < 2 + c.width;
                // The expected row may be indexed only inside the block; elsewhere x - 2 would
                // fall outside the vector.
                const Colour expected = inside ? rgb(c.row[x - 2], c.row[x - 2], c.row[x - 2]) : Marker;
                EXPECT_EQ(fresh.image().pixel(x, y), expected) << "width " << c.width << " at " << x << "," << y;
            }
        }
    }
}

// The order shows when both sizes are bad: 0 by -1 blames the height. The limits differ too, as a
// height of 0 is accepted and draws nothing while a width of 0 is an error; that is why 0 by 0
// blames the width.
TEST_F(FourColourFixture, ArgumentsAreCheckedHeightFirst)
{
    struct Case {
        int width, height;
        const char* blamed; // nullptr: no error
    };
    const Case cases[] = {
        {5, -1, "Height -1"},
        {0, -1, "Height -1"},
        {0, 0, "Width 0"},
        {0, 5, "Width 0"},
        {-3, 2, "Width -3"},
        {3, 0, nullptr},
    };
    for (const Case& c : cases) {
        if (c.blamed) {
            try {
                draw(0, 0, c.width, c.height, raster::White, raster::White, raster::White, raster::White);
                ADD_FAILURE() << "no error for " << c.width << " x " << c.height;
            } catch (const raster::OutOfRangeError& error) {
                // The message has to name both the argument and its value, so the table can tell
                // which check fired.
                EXPECT_NE(std::string(error.what()).find(c.blamed), std::string::npos) << error.what();
            }
        } else {
            EXPECT_NO_THROW(draw(0, 0, c.width, c.height, raster::White, raster::White, raster::White, raster::White));
        }
        // Checked after every case on the same surface: an error must come before any pixel is
        // painted.
        EXPECT_TRUE(untouchedOutside(0, 0, 0, 0)) << c.width << " x " << c.height;
    }
}

TEST_F(FourColourFixture, ClippedBlockKeepsItsArithmetic)
{
    // Width 3 from x = -1 shows columns 1 and 2 of each row; height 3 from
    // y = 6 on an 8-row surface shows rows 0 and 1. The left edge stays black,
    // the right edge runs 255, 170, 85.
    draw(-1, 6, 3, 3, raster::Black, raster::White, raster::Black, raster::Black);
    // Row 0 runs 0 -> 255; row 1's right edge is 255 - 85 = 170, so it runs 0 -> 170 with step 56.666...
    EXPECT_EQ(at(0, 6), rgb(85, 85, 85));
    // The hidden column at x = -1 still counts as step 0, so this is step 2: 2 * 85 = 170.
    EXPECT_EQ(at(1, 6), rgb(170, 170, 170));
    EXPECT_EQ(at(0, 7), rgb(57, 57, 57)); // 56.67 rounds to 57
    EXPECT_EQ(at(1, 7), rgb(113, 113, 113)); // 113.33 rounds to 113
    EXPECT_TRUE(untouchedOutside(0, 6, 2, 2));
}

// The block is one row high, so each edge uses only its first entry and just the top corners
// matter. Their high byte of 0x80 is dropped, which leaves white.
TEST_F(FourColourFixture, SystemColourCornersUseTheirLowBytes)
{
    draw(0, 0, 2, 1, Colour(0x80FFFFFFu), Colour(0x80FFFFFFu), raster::White, raster::White);
    EXPECT_EQ(at(0, 0), raster::White);
    EXPECT_EQ(at(1, 0), raster::White);
}

// A whole button face with four different corners, checked against the
// arithmetic done the plain way: double-precision ramps with a float step,
// std::nearbyint for the halves-to-even rounding, one pixel at a time.
TEST(FourColourGradient, WholeButtonMatchesThePlainArithmetic)
{
    // The step is divided in double, narrowed to float, then widened again before multiplying.
    // Keeping it in double throughout could tip a value near a half the other way.
    const auto ramp = [](int n, int from, int to, int i) {
        const float step = static_cast<float>(static_cast<double>(to - from) / n);
        return static_cast<int>(std::nearbyint(static_cast<double>(step) * i + from));
    };
    // Same order as the arguments: top left, top right, bottom left, bottom right.
    const Colour corners[4] = {rgb(0, 0, 0), rgb(255, 255, 255), rgb(0, 0, 255), rgb(255, 165, 0)};
    control::ImageSurface surface(175, 45, Marker);
    const std::int32_t hdc = surface.hdc(), left = 3, top = 2, width = 169, height = 41;
    styled_button::DrawGradientFourColour(
        hdc, left, top, width, height, value(corners[0]), value(corners[1]), value(corners[2]), value(corners[3]));
    for (int r = 0; r < height; ++r) {
        int leftEdge[3], rightEdge[3];
        const int tl[3] = {corners[0].red(), corners[0].green(), corners[0].blue()};
        const int tr[3] = {corners[1].red(), corners[1].green(), corners[1].blue()};
        const int bl[3] = {corners[2].red(), corners[2].green(), corners[2].blue()};
        const int br[3] = {corners[3].red(), corners[3].green(), corners[3].blue()};
        for (int k = 0; k < 3; ++k) {
            // Edge colours become whole numbers before the row is blended between them. In row 1
            // the left blue is 255 / 41 = 6.22, and the row starts from 6.
            leftEdge[k] = ramp(height, tl[k], bl[k], r);
            rightEdge[k] = ramp(height, tr[k], br[k], r);
        }
        for (int c = 0; c < width; ++c) {
            const Colour expected = rgb(ramp(width, leftEdge[0], rightEdge[0], c),
                ramp(width, leftEdge[1], rightEdge[1], c), ramp(width, leftEdge[2], rightEdge[2], c));
            // Stops at the first wrong pixel, since a fault in the arithmetic could otherwise
            // report thousands of the 169 * 41 pixels.
            ASSERT_EQ(surface.image().pixel(left + c, top + r), expected) << c << "," << r;
        }
        // The columns just right and left of the block must stay Marker in each row.
        EXPECT_EQ(surface.image().pixel(left + width, top + r), Marker);
        EXPECT_EQ(surface.image().pixel(left - 1, top + r), Marker);
    }
}

// Handles without a live surface are passed over silently, but the size checks still apply to
// them.
TEST(FourColourGradient, UnknownOrRetiredHandlesDrawNothing)
{
    std::int32_t retired;
    {
        // The inner scope destroys the surface, so its handle is already retired when it is used
        // below.
        control::ImageSurface gone(4, 4);
        retired = gone.hdc();
    }
    const std::int32_t zero = 0, left = 0, top = 0, width = 4, height = 4, colour = 0x00FFFFFF;
    EXPECT_NO_THROW(
        styled_button::DrawGradientFourColour(retired, left, top, width, height, colour, colour, colour, colour));
    EXPECT_NO_THROW(
        styled_button::DrawGradientFourColour(zero, left, top, width, height, colour, colour, colour, colour));
    // A negative height throws even with a zero handle, so having nothing to draw on does not hide
    // a bad argument.
    const std::int32_t negative = -1;
    EXPECT_THROW(
        styled_button::DrawGradientFourColour(zero, left, top, width, negative, colour, colour, colour, colour),
        raster::OutOfRangeError);
}

} // namespace
