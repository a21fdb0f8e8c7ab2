/*
 * Checks where the button's icon is placed and which of its pixels reach the face, both enabled
 * and disabled. The fixture holds three surfaces: the button face, imgIcon with the picture, and
 * imgDis, where a disabled draw rebuilds a one-colour silhouette. Pixels equal to the key colour
 * are skipped, so the tests compare chosen pixels and then count all that changed. The test
 * picture carries one pixel a single unit off the key to prove that the match is exact.
 */
#include "platform/control/ImageSurface.h"
#include "styled_button/ButtonIcon.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using raster::Colour;
using raster::rgb;

// Must differ from whatever the icons draw, because changedPixels() counts a pixel as drawn only
// when it is not this colour.
constexpr Colour Face = rgb(0, 128, 0);
// The fixture tests never set a key colour, so this has to equal the default in IconProperties.
constexpr Colour Key = rgb(255, 0, 255);
// Likewise the default silhouette colour; only one test below sets another.
constexpr Colour Silhouette = rgb(212, 212, 212);

// A Colour keeps red in its lowest byte while picture words keep it above green and blue, so the
// channels are reordered: rgb(254, 0, 255) becomes 0xFFFE00FF. The top byte makes the pixel
// opaque.
std::uint32_t argb(Colour colour)
{
    return 0xFF000000u | (std::uint32_t{colour.red()} << 16) | (std::uint32_t{colour.green()} << 8) | colour.blue();
}

// 16 x 16 on the key colour, with a red 4 x 4 block at (6, 6) and one pixel at
// (0, 0) one unit off the key.
std::shared_ptr<const raster::Picture> testIcon(int height = 16, Colour background = Key)
{
    // The block is written into rows 6 to 9 without a bounds check, so height must be at least 10.
    std::vector<std::uint32_t> pixels(std::size_t(16) * height, argb(background));
    for (int y = 6; y < 10; ++y) {
        for (int x = 6; x < 10; ++x) {
            pixels[std::size_t(y) * 16 + x] = argb(rgb(255, 0, 0));
        }
    }
    pixels[0] = argb(rgb(254, 0, 255));
    return std::make_shared<const raster::Picture>(16, height, std::move(pixels));
}

// Alignment 1 starts 5 pixels from the left edge and 2 ends 5 pixels from the right; other values
// give no position. The top is half the button height less half the icon height, with halves going
// to the even number: 12.5 gives 12 here, and 19.5 gives 20 for the 2 x 2 picture further down.
TEST(IconPosition, CentredVerticallyAtEitherEnd)
{
    struct Case {
        int alignment, iconWidth, iconHeight;
        std::optional<raster::Point> expected;
    };
    const Case cases[] = {
        {1, 16, 16, raster::Point{5, 12}}, // 20.5 - 8 = 12.5 -> 12
        {1, 32, 32, raster::Point{5, 4}}, // 20.5 - 16 = 4.5 -> 4
        {1, 16, 15, raster::Point{5, 13}}, // 20.5 - 7.5 = 13
        {2, 16, 16, raster::Point{148, 12}}, // 169 - 16 - 5
        {2, 33, 16, raster::Point{131, 12}},
        {0, 16, 16, std::nullopt},
        {3, 16, 16, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(styled_button::IconPosition(c.alignment, 169, 41, c.iconWidth, c.iconHeight), c.expected)
            << c.alignment << " " << c.iconWidth << "x" << c.iconHeight;
    }
}

struct IconFixture : ::testing::Test {
    control::ImageSurface surface{169, 41, Face};
    control::ImageSurface imgIcon{0, 0, control::SystemWindowBackground};
    control::ImageSurface imgDis{0, 0, raster::Black};
    styled_button::IconProperties properties;

    void SetUp() override
    {
        // Lets the 0 x 0 surface take its size from the picture that follows.
        imgIcon.setAutoSize(true);
        imgIcon.setPicture(testIcon());
    }

    Colour at(int x, int y) const { return surface.image().pixel(x, y); }

    int changedPixels() const
    {
        int changed = 0;
        for (int y = 0; y < 41; ++y) {
            for (int x = 0; x < 169; ++x) {
                changed += at(x, y) != Face;
            }
        }
        return changed;
    }
};

TEST_F(IconFixture, EnabledIconSkipsOnlyTheExactKey)
{
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    // Placed at (5, 12): the red block covers (11..14, 18..21); (5, 12) is the off-by-one pixel.
    EXPECT_EQ(at(11, 18), rgb(255, 0, 0));
    EXPECT_EQ(at(14, 21), rgb(255, 0, 0));
    EXPECT_EQ(at(5, 12), rgb(254, 0, 255));
    EXPECT_EQ(at(6, 12), Face);
    // One past the block's last pixel at (14, 21), where the key colour lets the face show.
    EXPECT_EQ(at(15, 22), Face);
    EXPECT_EQ(changedPixels(), 16 + 1);
    EXPECT_EQ(imgDis.picture(), nullptr); // not needed while enabled
}

TEST_F(IconFixture, RightAlignedIconStartsAt148)
{
    properties.IconAlignment = 2;
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(at(148, 12), rgb(254, 0, 255));
    EXPECT_EQ(at(148 + 6, 12 + 6), rgb(255, 0, 0));
    EXPECT_EQ(changedPixels(), 17);
}

TEST_F(IconFixture, TallIconSitsAtRowFour)
{
    // 20.5 - 16 = 4.5 goes to 4, which puts the red block's first row at 4 + 6 = 10.
    imgIcon.setPicture(testIcon(32));
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(at(5, 4), rgb(254, 0, 255));
    EXPECT_EQ(at(11, 10), rgb(255, 0, 0));
}

TEST_F(IconFixture, DisabledIconIsASilhouetteAndLeavesImgIconAlone)
{
    properties.Enabled = control::BooleanFalse;
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(at(11, 18), Silhouette);
    EXPECT_EQ(at(5, 12), Silhouette); // one unit off the key is part of the icon
    EXPECT_EQ(at(6, 12), Face);
    EXPECT_EQ(changedPixels(), 17);
    // Both surfaces refer to the same picture, yet the silhouette is painted only into imgDis's
    // own image. imgIcon keeps its red, so enabling the button again brings the icon back.
    EXPECT_EQ(imgDis.picture(), imgIcon.picture());
    EXPECT_EQ(imgIcon.image().pixel(6, 6), rgb(255, 0, 0));

    properties.Enabled = control::BooleanTrue;
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(at(11, 18), rgb(255, 0, 0));
    EXPECT_EQ(at(5, 12), rgb(254, 0, 255));
}

TEST_F(IconFixture, DisabledRebuildStartsFromThePictureEveryTime)
{
    properties.Enabled = control::BooleanFalse;
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    // Only the colour changes between the draws; a silhouette kept from the first one would still
    // show the old grey.
    properties.IconDisableColor = rgb(1, 1, 1);
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(at(11, 18), rgb(1, 1, 1));
    // Background pixels must still hold the key after rebuilding, or they would be drawn as part
    // of the icon.
    EXPECT_EQ(imgDis.image().pixel(1, 0), Key);
}

// There is no tolerance around the key: a background 5 units off in red is drawn in full, 16 * 16
// = 256 pixels, and turns into a solid block when disabled.
TEST_F(IconFixture, BackgroundOffTheKeyShowsAsABlock)
{
    imgIcon.setPicture(testIcon(16, rgb(250, 0, 255)));
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(at(6, 12), rgb(250, 0, 255));
    EXPECT_EQ(changedPixels(), 256);

    properties.Enabled = control::BooleanFalse;
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(at(6, 12), Silhouette);
    EXPECT_EQ(at(20, 27), Silhouette);
}

TEST_F(IconFixture, TransparentPictureAreasShowImgIconsBackground)
{
    // A picture pixel without colour shows the window-background system colour, which is not the key.
    std::vector<std::uint32_t> pixels(4, argb(Key));
    pixels[3] = 0x00000000u;
    imgIcon.setPicture(std::make_shared<const raster::Picture>(2, 2, std::move(pixels)));
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    // 2 x 2 at (5, round(20.5 - 1) = 20): its bottom-right pixel is white.
    EXPECT_EQ(at(6, 20), Face);
    EXPECT_EQ(at(6, 21), rgb(255, 255, 255));
}

// Without a position nothing is drawn in either state, but a disabled draw still refreshes imgDis,
// as the final check shows.
TEST_F(IconFixture, OtherAlignmentsDrawNothingButStillRebuild)
{
    for (int alignment : {0, 3}) {
        properties.IconAlignment = alignment;
        properties.Enabled = control::BooleanTrue;
        styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
        properties.Enabled = control::BooleanFalse;
        styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
        EXPECT_EQ(changedPixels(), 0) << alignment;
    }
    EXPECT_EQ(imgDis.image().pixel(6, 6), Silhouette);
}

// With no picture the draw ends before imgDis is touched, so it keeps its empty 0 x 0 image.
TEST_F(IconFixture, NoPictureDrawsNothingAndLeavesImgDis)
{
    imgIcon.setPicture(nullptr);
    properties.Enabled = control::BooleanFalse;
    styled_button::DrawButtonIcon(surface, properties, imgIcon, imgDis);
    EXPECT_EQ(changedPixels(), 0);
    EXPECT_EQ(imgDis.picture(), nullptr);
    EXPECT_EQ(imgDis.image().width(), 0);
}

// Auto size is never turned on here, yet the 40 x 40 surface shrinks to the 3 x 1 picture. Black
// and the pixel one unit off the key are both painted over.
TEST(MakeDisabledIcon, TakesThePicturesSizeAndPaintsEveryNonKeyPixel)
{
    control::ImageSurface picture(40, 40, raster::Black);
    picture.setPicture(std::make_shared<const raster::Picture>(
        3, 1, std::vector<std::uint32_t>{argb(Key), argb(rgb(254, 0, 255)), argb(rgb(0, 0, 0))}));
    styled_button::MakeDisabledIcon(picture, Key, rgb(9, 8, 7));
    ASSERT_EQ(picture.image().width(), 3);
    ASSERT_EQ(picture.image().height(), 1);
    EXPECT_EQ(picture.image().pixel(0, 0), Key);
    EXPECT_EQ(picture.image().pixel(1, 0), rgb(9, 8, 7));
    EXPECT_EQ(picture.image().pixel(2, 0), rgb(9, 8, 7));
}

} // namespace
