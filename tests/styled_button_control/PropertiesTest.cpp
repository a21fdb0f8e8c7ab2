/*
 * Checks the button's properties from outside: what a getter returns, what a setter stores,
 * reports and redraws, and what WriteProperties saves. The button runs against a FakeSite that
 * records change reports in `changes`, timer switches, and the installed window region, whose
 * install count stands in for the number of redraws. Each test starts from a freshly constructed
 * button and site. The table from everySetter drives three of the tests, and its order has to
 * match the order of stylerButtonProperties. State with no public getter is read through
 * StylerButtonProbe.
 */
#include "platform/control/MemoryPropertyBag.h"
#include "platform/raster/Gdi.h"
#include "styled_button/PropertyList.h"
#include "styled_button/StylerButton.h"
#include "tests/styled_button_control/FakeSite.h"
#include "tests/styled_button_control/StylerButtonProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using raster::Colour;
using raster::rgb;
using styled_button::StylerButton;
using styled_button::StylerButtonProbe;

namespace {

// Builds a one-colour picture with pixels given as 0xAARRGGBB. The product width * height is
// worked out in 32 bits before it is widened, so keep the sizes small and positive.
std::shared_ptr<const raster::Picture> solidPicture(std::int32_t width, std::int32_t height, std::uint32_t argb)
{
    return std::make_shared<const raster::Picture>(
        width, height, std::vector<std::uint32_t>(std::size_t(width * height), argb));
}

// The button keeps working against the site it is given, so `site` has to be declared first:
// members are built in order and destroyed in reverse, which lets the site outlive the button.
struct StylerButtonPropertiesTest : testing::Test {
    FakeSite site;
    StylerButton button{site};
};

TEST_F(StylerButtonPropertiesTest, NewInstanceHoldsZeroEverywhereAndTouchesNothing)
{
    EXPECT_EQ(button.CaptionAlignment(), 0);
    EXPECT_EQ(button.IconAlignment(), 0);
    EXPECT_EQ(button.Caption(), u"");
    EXPECT_EQ(button.ForeColor(), Colour(0));
    EXPECT_EQ(button.CaptionDisableColor(), Colour(0));
    EXPECT_EQ(button.CaptionEffectColor(), Colour(0));
    EXPECT_EQ(button.CaptionEffect(), 0);
    EXPECT_EQ(button.CaptionOffsetX(), 0);
    EXPECT_EQ(button.CaptionOffsetY(), 0);
    EXPECT_EQ(button.ShadowOffsetX(), 0);
    EXPECT_EQ(button.ShadowOffsetY(), 0);
    EXPECT_EQ(button.IconDisableColor(), Colour(0));
    EXPECT_EQ(button.Theme(), 0);
    EXPECT_EQ(button.FocusDottedRect(), 0);
    // Zero is the disabled state, so a button that has only been constructed counts as disabled.
    // The theme test below shows one consequence: setTheme then overwrites the disabled colours.
    EXPECT_EQ(button.Enabled(), 0);
    EXPECT_EQ(button.Font(), nullptr);
    EXPECT_EQ(button.IconTransparentColour(), Colour(0));
    EXPECT_EQ(button.Icon(), nullptr);
    EXPECT_EQ(button.RoundedValue(), 0);
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
    EXPECT_EQ(StylerButtonProbe::mouseOver(button), 0);
    EXPECT_EQ(StylerButtonProbe::hasFocus(button), 0);
    EXPECT_EQ(StylerButtonProbe::cursor(button), (raster::Point{0, 0}));
    EXPECT_EQ(StylerButtonProbe::gradientRect(button), raster::Rect{});
    EXPECT_EQ(StylerButtonProbe::imgIcon(button).picture(), nullptr);

    // Construction alone must not reach the host: no change report, no region and no timer switch.
    // Later tests rely on these records starting empty.
    EXPECT_TRUE(site.changes.empty());
    EXPECT_EQ(site.window.regionsInstalled, 0);
    EXPECT_TRUE(site.timerSwitches.empty());
}

// Pairs the name expected in `site.changes` with a call that sets that property to a fixed value.
struct SetterCase {
    const char* property;
    std::function<void(StylerButton&)> set;
};

// Every property once, with a value that is the same on both calls.
std::vector<SetterCase> everySetter()
{
    // Static storage lets the lambdas name these objects without capturing them and keeps them
    // alive after the function returns. It also means that repeated calls pass the very same
    // pointer, as an unchanged value requires.
    static const auto font = std::make_shared<text::Font>();
    static const auto icon = solidPicture(2, 2, 0xFF00FF00u);
    return {
        {"CaptionAlignment", [](StylerButton& b) { b.setCaptionAlignment(7); }},
        {"IconAlignment", [](StylerButton& b) { b.setIconAlignment(2); }},
        {"Caption", [](StylerButton& b) { b.setCaption(u"开启倒计时"); }},
        {"ForeColor", [](StylerButton& b) { b.setForeColor(rgb(1, 2, 3)); }},
        {"CaptionDisableColor", [](StylerButton& b) { b.setCaptionDisableColor(rgb(4, 5, 6)); }},
        {"CaptionEffectColor", [](StylerButton& b) { b.setCaptionEffectColor(rgb(7, 8, 9)); }},
        {"CaptionEffect", [](StylerButton& b) { b.setCaptionEffect(3); }},
        {"CaptionOffsetX", [](StylerButton& b) { b.setCaptionOffsetX(4); }},
        {"CaptionOffsetY", [](StylerButton& b) { b.setCaptionOffsetY(3); }},
        {"ShadowOffsetX", [](StylerButton& b) { b.setShadowOffsetX(1); }},
        {"ShadowOffsetY", [](StylerButton& b) { b.setShadowOffsetY(1); }},
        {"IconDisableColor", [](StylerButton& b) { b.setIconDisableColor(rgb(10, 11, 12)); }},
        {"Theme", [](StylerButton& b) { b.setTheme(2); }},
        {"FocusDottedRect", [](StylerButton& b) { b.setFocusDottedRect(control::BooleanTrue); }},
        {"Enabled", [](StylerButton& b) { b.setEnabled(control::BooleanTrue); }},
        {"Font", [](StylerButton& b) { b.setFont(font); }},
        {"IconTransparentColour", [](StylerButton& b) { b.setIconTransparentColour(rgb(255, 0, 255)); }},
        {"Icon", [](StylerButton& b) { b.setIcon(icon); }},
        {"RoundedValue", [](StylerButton& b) { b.setRoundedValue(9); }},
    };
}

// A setter does not compare the new value with the old one. Adding an early return for equal
// values would break this test, since the second call must report and redraw just like the first.
TEST_F(StylerButtonPropertiesTest, EverySetterReportsItsOwnNameAndRedrawsOnceEvenForAnUnchangedValue)
{
    for (const SetterCase& setter : everySetter()) {
        SCOPED_TRACE(setter.property);
        site.changes.clear();
        // Taken inside the loop because the count keeps growing from one property to the next. One
        // redraw installs the region once, so two calls add exactly 2.
        const int redrawsBefore = site.window.regionsInstalled;
        setter.set(button);
        setter.set(button);
        // Comparing the whole vector also proves that no other name was reported. That matters for
        // CaptionAlignment and Theme, which change further properties as a side effect.
        EXPECT_EQ(site.changes, (std::vector<std::string>{setter.property, setter.property}));
        EXPECT_EQ(site.window.regionsInstalled, redrawsBefore + 2);
    }
}

TEST_F(StylerButtonPropertiesTest, PropertyListNamesTheSetterReportsInInterfaceOrder)
{
    const auto list = styled_button::stylerButtonProperties();
    const std::vector<SetterCase> setters = everySetter();
    // An assertion that stops the test, because the loop uses one index for both containers.
    ASSERT_EQ(list.size(), setters.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, setters[i].property);
        EXPECT_FALSE(list[i].description.empty());
    }
    EXPECT_EQ(list[0].description, "Button Caption Alignment.");
    // Index 18 is the last of the 19 entries, so the two fixed texts pin both ends of the list.
    EXPECT_EQ(list[18].description, "Button Border Rounded Value.");
}

TEST_F(StylerButtonPropertiesTest, EachPropertyIsStoredAsItsKind)
{
    using styled_button::PropertyKind;
    using Stored = control::MemoryPropertyBag::Kind;
    // Interface order; colours are stored as 32-bit integers.
    const std::pair<PropertyKind, Stored> expected[] = {
        {PropertyKind::Int32, Stored::Int32}, // CaptionAlignment
        {PropertyKind::Int32, Stored::Int32}, // IconAlignment
        {PropertyKind::Text, Stored::Text}, // Caption
        {PropertyKind::Colour, Stored::Int32}, // ForeColor
        {PropertyKind::Colour, Stored::Int32}, // CaptionDisableColor
        {PropertyKind::Colour, Stored::Int32}, // CaptionEffectColor
        {PropertyKind::Int32, Stored::Int32}, // CaptionEffect
        {PropertyKind::Int16, Stored::Int16}, // CaptionOffsetX
        {PropertyKind::Int16, Stored::Int16}, // CaptionOffsetY
        {PropertyKind::Int16, Stored::Int16}, // ShadowOffsetX
        {PropertyKind::Int16, Stored::Int16}, // ShadowOffsetY
        {PropertyKind::Colour, Stored::Int32}, // IconDisableColor
        {PropertyKind::Int32, Stored::Int32}, // Theme
        {PropertyKind::Boolean, Stored::Boolean}, // FocusDottedRect
        {PropertyKind::Boolean, Stored::Boolean}, // Enabled
        {PropertyKind::Font, Stored::Font}, // Font
        {PropertyKind::Colour, Stored::Int32}, // IconTransparentColour
        {PropertyKind::Picture, Stored::Picture}, // Icon
        {PropertyKind::Int32, Stored::Int32}, // RoundedValue
    };
    // Every property away from its default, so that every key is written.
    for (const SetterCase& setter : everySetter()) {
        setter.set(button);
    }
    button.setCaptionOffsetX(4);
    button.setCaptionOffsetY(3);
    // From here on, values from the table are replaced where they would equal the default: True
    // for the two Booleans, rgb(255, 0, 255) for the transparent colour and an unmodified Font. A
    // property left at its default is not written, and the lookup below would then find no entry.
    button.setFocusDottedRect(control::BooleanFalse);
    button.setEnabled(control::BooleanFalse);
    button.setIconTransparentColour(rgb(0, 255, 0));
    auto font = std::make_shared<text::Font>();
    font->italic = true;
    button.setFont(font);
    control::MemoryPropertyBag bag;
    button.WriteProperties(bag);

    const auto list = styled_button::stylerButtonProperties();
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(std::string(list[i].name));
        EXPECT_EQ(list[i].kind(), expected[i].first);
        // Looking the entry up by the listed name also checks that the bag key and the property
        // name are the same string.
        const auto* entry = bag.find(list[i].name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, expected[i].second);
    }
}

// Setters store out-of-range numbers as they are and do not throw; limits matter only when
// drawing. RoundedValue is the exception, tested further down.
TEST_F(StylerButtonPropertiesTest, SettersStoreValuesThatCannotBeDrawn)
{
    button.setCaptionOffsetX(-1);
    EXPECT_EQ(button.CaptionOffsetX(), -1);
    button.setCaptionOffsetX(256);
    EXPECT_EQ(button.CaptionOffsetX(), 256);
    button.setShadowOffsetY(-300);
    EXPECT_EQ(button.ShadowOffsetY(), -300);
    // Setting the alignment also zeroes both caption offsets, so the offset checks have to come
    // before this call.
    button.setCaptionAlignment(10);
    EXPECT_EQ(button.CaptionAlignment(), 10);
    button.setIconAlignment(-7);
    EXPECT_EQ(button.IconAlignment(), -7);
    button.setCaptionEffect(6);
    EXPECT_EQ(button.CaptionEffect(), 6);
    // Stored as 1 and not normalised to -1, the value used for True. Code that compares with -1
    // therefore treats it differently from code that compares with 0.
    button.setEnabled(1);
    EXPECT_EQ(button.Enabled(), 1);
    button.setForeColor(Colour(0x8000000Fu));
    EXPECT_EQ(button.ForeColor(), Colour(0x8000000Fu));
}

// Anything that sets both the alignment and the offsets must set the alignment first, or the
// offsets are lost.
TEST_F(StylerButtonPropertiesTest, CaptionAlignmentResetsBothOffsetsEvenWhenUnchanged)
{
    button.setCaptionAlignment(5);
    button.setCaptionOffsetX(4);
    button.setCaptionOffsetY(3);
    site.changes.clear();

    button.setCaptionAlignment(5);

    EXPECT_EQ(button.CaptionOffsetX(), 0);
    EXPECT_EQ(button.CaptionOffsetY(), 0);
    // The two offsets went back to 0 without reports of their own; a listener hears only about the
    // alignment.
    EXPECT_EQ(site.changes, std::vector<std::string>{"CaptionAlignment"});
}

// One row: the Enabled and Theme values to set, then the two disabled colours expected afterwards.
struct ThemeCase {
    control::Boolean enabled;
    std::int32_t theme;
    Colour captionDisable;
    Colour iconDisable;
};

// With Enabled 0, Theme 2 turns the caption colour from rgb(10, 20, 30) into rgb(154, 182, 200)
// and the icon colour from rgb(40, 50, 60) into rgb(161, 189, 207). With Enabled -1 the same call
// leaves both alone, as do themes 0 and 4 in either row that tries them.
TEST_F(StylerButtonPropertiesTest, ThemeSetsTheDisabledColoursOnlyWhileEnabledIsFalse)
{
    const Colour caption = rgb(10, 20, 30);
    const Colour icon = rgb(40, 50, 60);
    const ThemeCase cases[] = {
        {0, 1, rgb(183, 182, 186), rgb(183, 182, 186)}, {0, 2, rgb(154, 182, 200), rgb(161, 189, 207)},
        {0, 3, rgb(183, 182, 186), rgb(178, 178, 178)}, {0, 4, caption, icon}, {0, 0, caption, icon},
        {-1, 2, caption, icon}, {1, 2, caption, icon}, // any non-zero value counts as enabled here
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Enabled " << c.enabled << ", Theme " << c.theme);
        button.setEnabled(c.enabled);
        // Both colours are put back for each row, since an earlier row may have replaced them, and
        // before the theme is set, since that is the step being observed.
        button.setCaptionDisableColor(caption);
        button.setIconDisableColor(icon);
        site.changes.clear();

        button.setTheme(c.theme);

        EXPECT_EQ(button.Theme(), c.theme);
        EXPECT_EQ(button.CaptionDisableColor(), c.captionDisable);
        EXPECT_EQ(button.IconDisableColor(), c.iconDisable);
        EXPECT_EQ(site.changes, std::vector<std::string>{"Theme"});
    }
}

// The value is raised to 1 when it is set, so the getter never shows the 0 or -5 passed in. The
// corner ellipse is one less than the value (the redraw tests get 4 from 5), hence 0 and square
// corners here.
TEST_F(StylerButtonPropertiesTest, RoundedValueBelowOneReadsBackAsOneWithSquareRegionCorners)
{
    button.setTheme(1);
    for (const std::int32_t value : {0, -5}) {
        site.changes.clear();
        button.setRoundedValue(value);
        EXPECT_EQ(button.RoundedValue(), 1);
        EXPECT_EQ(site.changes, std::vector<std::string>{"RoundedValue"});
        ASSERT_TRUE(site.window.region.has_value());
        EXPECT_EQ(site.window.region->ellipseWidth(), 0);
        EXPECT_EQ(site.window.region->ellipseHeight(), 0);
        // The region covers the whole 169 by 41 surface; right and bottom are exclusive.
        EXPECT_EQ(site.window.region->bounds(), (raster::Rect{0, 0, 169, 41}));
    }
}

// Button, surface and caller hold one Font object, not copies, so a change of size through the
// caller's pointer shows up without another setFont.
TEST_F(StylerButtonPropertiesTest, FontIsSharedWithTheCallerAndTheSurface)
{
    const auto font = std::make_shared<text::Font>();
    button.setFont(font);
    EXPECT_EQ(button.Font().get(), font.get());
    EXPECT_EQ(site.surface().font().get(), font.get());
    font->size = 12.0f;
    EXPECT_EQ(button.Font()->size, 12.0f);
}

// The setter stores the font first and then hands it to the surface, which throws for size 0 or
// null. The report and the redraw come after that step and are never reached.
TEST_F(StylerButtonPropertiesTest, UnusableFontIsStoredAndItsErrorSkipsReportAndRedraw)
{
    const auto good = std::make_shared<text::Font>();
    button.setFont(good);
    site.changes.clear();
    const int redraws = site.window.regionsInstalled;

    const auto unusable = std::make_shared<text::Font>();
    unusable->size = 0.0f;
    EXPECT_THROW(button.setFont(unusable), std::invalid_argument);
    EXPECT_EQ(button.Font().get(), unusable.get());

    EXPECT_THROW(button.setFont(nullptr), std::invalid_argument);
    EXPECT_EQ(button.Font(), nullptr);

    EXPECT_TRUE(site.changes.empty());
    EXPECT_EQ(site.window.regionsInstalled, redraws);
    // The surface keeps the last font it accepted, so after a failed call it differs from what
    // Font() returns.
    EXPECT_EQ(site.surface().font().get(), good.get());
}

TEST_F(StylerButtonPropertiesTest, IconFillsImgIconAtItsOwnSizeAndAnEmptyIconEmptiesIt)
{
    const auto icon = solidPicture(16, 12, 0xFF112233u);
    button.setIcon(icon);
    EXPECT_EQ(button.Icon().get(), icon.get());
    EXPECT_EQ(StylerButtonProbe::imgIcon(button).picture().get(), icon.get());
    EXPECT_EQ(StylerButtonProbe::imgIcon(button).image().width(), 16);
    EXPECT_EQ(StylerButtonProbe::imgIcon(button).image().height(), 12);
    // (15, 11) is the last pixel of a 16 by 12 image, so the copy reaches the far corner.
    // 0xFF112233 reads as alpha FF, then red 11, green 22, blue 33.
    EXPECT_EQ(StylerButtonProbe::imgIcon(button).image().pixel(15, 11), rgb(0x11, 0x22, 0x33));

    button.setIcon(nullptr);
    EXPECT_EQ(button.Icon(), nullptr);
    EXPECT_EQ(StylerButtonProbe::imgIcon(button).picture(), nullptr);
}

// The method draws on the device context passed in, not on the button's own surface. The first two
// colours belong to the top edge and the last two to the bottom.
TEST_F(StylerButtonPropertiesTest, DrawGradientFourColourPaintsAnyDeviceContext)
{
    control::ImageSurface other(2, 2, raster::White);
    const std::int32_t hdc = other.hdc();
    const std::int32_t left = 0, top = 0, width = 1, height = 2;
    const std::int32_t black = 0, white = 0xFFFFFF;
    // A column one pixel wide from black down to white: the second row is
    // 0 + 255 / 2 * 1 = 127.5, which goes to 128; white itself is never drawn.
    button.DrawGradientFourColour(hdc, left, top, width, height, black, black, white, white);
    EXPECT_EQ(other.image().pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(other.image().pixel(0, 1), rgb(128, 128, 128));
    // With a width of 1, the second column keeps the white it was created with.
    EXPECT_EQ(other.image().pixel(1, 0), raster::White);

    // An empty rectangle is an error, not a fill that draws nothing; callers must pass a non-zero
    // width.
    const std::int32_t noWidth = 0;
    EXPECT_THROW(
        button.DrawGradientFourColour(hdc, left, top, noWidth, height, black, black, white, white), std::out_of_range);
}

TEST_F(StylerButtonPropertiesTest, AboutDoesNothing)
{
    button.About();
    EXPECT_TRUE(site.changes.empty());
    EXPECT_EQ(site.window.regionsInstalled, 0);
    // Hosts can call About by this number instead of by name, so the value is part of the
    // interface and must stay fixed.
    EXPECT_EQ(StylerButton::AboutDispatchId, -552);
}

} // namespace
