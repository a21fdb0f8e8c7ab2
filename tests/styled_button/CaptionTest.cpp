/*
 * Checks where a button caption is placed and which copies of it are drawn, without a real screen.
 * CaptionPosition is tested directly with numbers. DrawButtonCaption draws on a RecordingSurface,
 * which keeps the printed texts, the colour changes and the count of measurements for comparison.
 * The order of steps is tested as well, since an offset that does not fit must stop the drawing at
 * a known point.
 */
#include "platform/raster/OverflowError.h"
#include "styled_button/ButtonCaption.h"
#include "tests/styled_button/RecordingSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using raster::Colour;
using raster::rgb;
using Printed = RecordingSurface::Printed;

// One placement: alignment code, size of the button, size of the text, offsets, and the expected
// top-left corner of the text. The offsets are plain ints here and are narrowed to bytes at the
// call.
struct PositionCase {
    int alignment;
    float width, height, textWidth, textHeight;
    int ox, oy;
    int x, y;
};

TEST(CaptionPosition, NineCodesRunDownTheColumns)
{
    // On 169 x 41 with an 80 x 16 text: centre x = 84.5 - 40 - 1 = 43.5 -> 44,
    // right x = 169 - 80 - 3 = 86; middle y = 20.5 - 8 - 1 = 11.5 -> 12,
    // bottom y = 41 - 16 - 1 = 24.
    const PositionCase cases[] = {
        {1, 169, 41, 80, 16, 0, 0, 1, 0},
        {2, 169, 41, 80, 16, 0, 0, 1, 12},
        {3, 169, 41, 80, 16, 0, 0, 1, 24},
        {4, 169, 41, 80, 16, 0, 0, 44, 0},
        {5, 169, 41, 80, 16, 0, 0, 44, 12},
        {6, 169, 41, 80, 16, 0, 0, 44, 24},
        {7, 169, 41, 80, 16, 0, 0, 86, 0},
        {8, 169, 41, 80, 16, 0, 0, 86, 12},
        {9, 169, 41, 80, 16, 0, 0, 86, 24},
        // 20.5 - 7 - 1 = 12.5 -> 12; 84.5 - 40.5 - 1 = 43 exactly.
        {5, 169, 41, 81, 14, 0, 0, 43, 12},
        // Offsets are added before rounding: 43.5 + 255 = 298.5 -> 298, 11.5 + 3 = 14.5 -> 14.
        {5, 169, 41, 80, 16, 255, 3, 298, 14},
        {1, 169, 41, 80, 16, 7, 9, 8, 9},
        {9, 161, 41, 80, 16, 2, 1, 80, 25},
        // Outside 1 to 9: the top-left corner, offsets or not.
        {0, 169, 41, 80, 16, 5, 5, 0, 0},
        {10, 169, 41, 80, 16, 5, 5, 0, 0},
        {-1, 169, 41, 80, 16, 5, 5, 0, 0},
    };
    for (const PositionCase& c : cases) {
        // Rounding before adding the offsets would give 44 + 255 = 299 and 12 + 3 = 15 where the
        // table expects 298 and 14. In the case of width 161, x is 161 - 80 - 3 + 2 = 80 and y is
        // 41 - 16 - 1 + 1 = 25.
        EXPECT_EQ(styled_button::CaptionPosition(c.alignment, c.width, c.height, c.textWidth, c.textHeight,
                      std::uint8_t(c.ox), std::uint8_t(c.oy)),
            (raster::Point{c.x, c.y}))
            << "alignment " << c.alignment << " offsets " << c.ox << "," << c.oy;
    }
}

// Differs from the three colours below, so a record shows whether a copy was drawn before any
// effect set its own colour.
constexpr Colour CallerColour = rgb(212, 212, 212);
constexpr Colour EffectColour = rgb(255, 255, 255);
constexpr Colour Fore = rgb(10, 20, 30);
// The fixture does not put this colour into the properties; effects 2 and 3 are expected to use it
// without being told.
constexpr Colour Grey = rgb(128, 128, 128);

struct CaptionFixture : ::testing::Test {
    // The surface reports 80 x 16 for the texts used here, whatever their length, so expected
    // positions depend only on the alignment code and the offsets.
    RecordingSurface surface{169, 41, 80, 16}; // the default caption lands at (44, 12)
    styled_button::CaptionProperties properties;

    void SetUp() override
    {
        properties.CaptionEffectColor = EffectColour;
        properties.ForeColor = Fore;
        surface.setForeColor(CallerColour);
        // Must follow setForeColor, which is recorded too; otherwise each list of colour changes
        // would begin with the caller's colour.
        surface.foreColours.clear();
    }
};

TEST_F(CaptionFixture, EffectsDrawTheirCopiesInOrder)
{
    struct Case {
        int effect;
        std::vector<Printed> copies;
        Colour finalColour;
    };
    const std::u16string text = u"开启倒计时";
    // The copy in the text colour comes last in effects 2 to 5, so it lies on top of the others.
    // Effect 1 prints in whatever colour the surface already has, and codes 0 and 6 draw nothing.
    const Case cases[] = {
        {1, {{44, 12, CallerColour, text}}, CallerColour},
        {2, {{43, 11, EffectColour, text}, {45, 13, Grey, text}, {44, 12, Fore, text}}, Fore},
        // The engraved grey copy moves left only.
        {3, {{45, 13, EffectColour, text}, {43, 12, Grey, text}, {44, 12, Fore, text}}, Fore},
        {4,
            {{45, 12, EffectColour, text}, {43, 12, EffectColour, text}, {44, 11, EffectColour, text},
                {44, 13, EffectColour, text}, {44, 12, Fore, text}},
            Fore},
        // Shadow offsets 2, 2.
        {5, {{46, 14, EffectColour, text}, {44, 12, Fore, text}}, Fore},
        {6, {}, CallerColour},
        {0, {}, CallerColour},
    };
    for (const Case& c : cases) {
        // The effects leave the text colour set on the surface, so the caller's colour is restored
        // before each case. SetUp does not touch the list of printed texts, which is cleared
        // separately.
        SetUp();
        surface.printed.clear();
        properties.CaptionEffect = c.effect;
        styled_button::DrawButtonCaption(surface, properties, text, 5);
        EXPECT_EQ(surface.printed, c.copies) << "effect " << c.effect;
        EXPECT_EQ(surface.foreColor(), c.finalColour) << "effect " << c.effect;
    }
}

TEST_F(CaptionFixture, OutlineSetsItsColourOnceForFourCopies)
{
    properties.CaptionEffect = 4;
    styled_button::DrawButtonCaption(surface, properties, u"x", 5);
    // Two entries, not five: the outline colour is set once and stays in force until the text
    // colour replaces it.
    EXPECT_EQ(surface.foreColours, (std::vector<Colour>{EffectColour, Fore}));
}

TEST_F(CaptionFixture, DisabledWritesOneCopyInTheCallersColour)
{
    properties.Enabled = control::BooleanFalse;
    // Effect 6 draws nothing on an enabled button but one copy here, so the disabled state takes
    // priority over the effect code. Alignment 9 puts the copy at x = 169 - 80 - 3 = 86 and y = 41
    // - 16 - 1 = 24.
    for (int effect : {1, 4, 5, 6}) {
        surface.printed.clear();
        properties.CaptionEffect = effect;
        styled_button::DrawButtonCaption(surface, properties, u"关闭", 9);
        EXPECT_EQ(surface.printed, (std::vector<Printed>{{86, 24, CallerColour, u"关闭"}})) << effect;
        EXPECT_TRUE(surface.foreColours.empty());
    }
}

TEST_F(CaptionFixture, ShadowOffsetsMoveTheShadowRightAndDown)
{
    properties.CaptionEffect = 5;
    // 255 is the largest offset that fits a byte. Alignment 1 places the caption at (1, 0), so the
    // shadow lands at x = 256 and has not wrapped round.
    properties.ShadowOffsetX = 255;
    properties.ShadowOffsetY = 0;
    styled_button::DrawButtonCaption(surface, properties, u"a", 1);
    // Stops the test before the list is indexed if fewer copies were printed.
    ASSERT_EQ(surface.printed.size(), 2u);
    EXPECT_EQ(surface.printed[0].x, 1 + 255);
    EXPECT_EQ(surface.printed[0].y, 0);
}

TEST_F(CaptionFixture, CodesOutsideOneToNineIgnoreTheOffsets)
{
    properties.CaptionOffsetX = 256; // would overflow if it were converted
    properties.CaptionOffsetY = -1;
    styled_button::DrawButtonCaption(surface, properties, u"a", 0);
    EXPECT_EQ(surface.printed, (std::vector<Printed>{{0, 0, CallerColour, u"a"}}));
    // The corner position does not depend on the text size, so the text is not even measured.
    EXPECT_EQ(surface.measurements, 0);
}

TEST_F(CaptionFixture, CaptionOffsetsOutsideAByteWriteNothing)
{
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{-1, 0}, Case{256, 0}, Case{0, -1}, Case{0, 256}, Case{32767, 0}}) {
        properties.CaptionOffsetX = std::int16_t(c.x);
        properties.CaptionOffsetY = std::int16_t(c.y);
        // Offsets are converted before the enabled state makes a difference, so both states must
        // fail, and before any colour is set or text printed.
        for (control::Boolean enabled : {control::BooleanTrue, control::BooleanFalse}) {
            properties.Enabled = enabled;
            EXPECT_THROW(styled_button::DrawButtonCaption(surface, properties, u"a", 5), raster::OverflowError)
                << c.x << "," << c.y;
            EXPECT_TRUE(surface.printed.empty());
            EXPECT_TRUE(surface.foreColours.empty());
        }
    }
    // The upper end of the range is still accepted, which shows that 256 above fails by exactly
    // one.
    properties.CaptionOffsetX = 255;
    properties.CaptionOffsetY = 0;
    EXPECT_NO_THROW(styled_button::DrawButtonCaption(surface, properties, u"a", 5));
}

TEST_F(CaptionFixture, BadShadowOffsetStopsAfterTheEffectColourIsSet)
{
    properties.CaptionEffect = 5;
    for (int offset : {-1, 256}) {
        // Each pass sets the effect colour once more, so the list is emptied first.
        surface.foreColours.clear();
        properties.ShadowOffsetX = 2;
        // The x offset is valid, so the error can come only from y. It must be raised before the
        // shadow is printed, not between the shadow and the caption.
        properties.ShadowOffsetY = std::int16_t(offset);
        EXPECT_THROW(styled_button::DrawButtonCaption(surface, properties, u"a", 5), raster::OverflowError);
        EXPECT_TRUE(surface.printed.empty());
        // Unlike a bad caption offset, a bad shadow offset is noticed after the first colour
        // change, and the surface is left in the effect colour.
        EXPECT_EQ(surface.foreColours, (std::vector<Colour>{EffectColour}));
    }
}

} // namespace
