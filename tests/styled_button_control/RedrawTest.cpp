#include "styled_button/ButtonLook.h"
#include "styled_button/StylerButton.h"
#include "tests/styled_button_control/EventLog.h"
#include "tests/styled_button_control/FakeSite.h"
#include "tests/styled_button_control/StylerButtonProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using raster::Colour;
using raster::rgb;
using styled_button::ChooseLook;
using styled_button::Look;
using styled_button::LookChoice;
using styled_button::StylerButton;
using styled_button::StylerButtonProbe;

namespace {

TEST(StylerButtonLookTest, FirstRowThatHoldsWins)
{
    struct Row {
        control::Boolean enabled, over, pressed, focus, dotted;
        LookChoice expected;
    };
    const Row rows[] = {
        {0, -1, -1, -1, -1, {Look::Disabled, false}},
        {-1, -1, 0, -1, -1, {Look::Hover, false}}, // hover wins over focus
        {-1, 0, 0, -1, -1, {Look::Focused, true}},
        {-1, 0, 0, -1, 0, {Look::Focused, false}},
        {-1, -1, -1, 0, -1, {Look::Pressed, false}}, // pressed under the pointer, not focused
        {-1, -1, -1, -1, -1, {Look::Pressed, true}},
        {-1, 0, -1, -1, 1, {Look::Pressed, false}}, // FocusDottedRect must be exactly -1
        {-1, 0, 0, 0, -1, {Look::Normal, false}},
        {1, 0, 0, 0, -1, {Look::Normal, false}}, // 1 is not 0: enabled
        {-1, 0, 1, 0, -1, {Look::Normal, false}}, // a pressed flag of 1 meets neither test
        {-1, 1, 0, 1, -1, {Look::Normal, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.enabled << " " << row.over << " " << row.pressed << " " << row.focus
                                        << " " << row.dotted);
        EXPECT_EQ(ChooseLook(row.enabled, row.over, row.pressed, row.focus, row.dotted), row.expected);
    }
}

// A surface over an image that can be told to fail, and that writes down the
// foreground colours it is given.
class FlakySurface final : public control::DrawingSurface {
public:
    explicit FlakySurface(control::ImageSurface& inner)
        : m_inner(inner)
    {
    }

    bool failWindow = false;
    bool failForeColor = false;
    bool noSize = false; // the size reads as NaN, so no coordinate converts
    bool failHeight = false; // reading the height throws a value of no standard exception type
    bool failDeviceContext = false;
    std::vector<Colour> foreColours;

    float scaleWidth() const override
    {
        return noSize ? std::numeric_limits<float>::quiet_NaN() : m_inner.scaleWidth();
    }
    float scaleHeight() const override
    {
        if (failHeight) {
            throw 17;
        }
        return m_inner.scaleHeight();
    }
    raster::Hdc hdc() const override
    {
        if (failDeviceContext) {
            throw std::runtime_error("no device context");
        }
        return m_inner.hdc();
    }
    raster::Hwnd hWnd() const override
    {
        if (failWindow) {
            throw std::runtime_error("no window");
        }
        return m_inner.hWnd();
    }
    Colour backColor() const override { return m_inner.backColor(); }
    void setBackColor(Colour colour) override { m_inner.setBackColor(colour); }
    Colour foreColor() const override { return m_inner.foreColor(); }
    void setForeColor(Colour colour) override
    {
        if (failForeColor) {
            throw std::runtime_error("no foreground colour");
        }
        foreColours.push_back(colour);
        m_inner.setForeColor(colour);
    }
    text::FontRef font() const override { return m_inner.font(); }
    void setFont(text::FontRef font) override { m_inner.setFont(std::move(font)); }
    float currentX() const override { return m_inner.currentX(); }
    float currentY() const override { return m_inner.currentY(); }
    void setCurrentX(float x) override { m_inner.setCurrentX(x); }
    void setCurrentY(float y) override { m_inner.setCurrentY(y); }
    void print(std::u16string_view text) override { m_inner.print(text); }
    float textWidth(std::u16string_view text) const override { return m_inner.textWidth(text); }
    float textHeight(std::u16string_view text) const override { return m_inner.textHeight(text); }
    void setPixel(float x, float y, Colour colour) override { m_inner.setPixel(x, y, colour); }
    Colour readPixel(float x, float y) const override { return m_inner.readPixel(x, y); }
    void clear() override { m_inner.clear(); }

private:
    control::ImageSurface& m_inner;
};

struct StylerButtonRedrawTest : testing::Test {
    FakeSite site;
    StylerButton button{site};
    FlakySurface flaky{site.imageSurface()};

    Colour pixel(int x, int y) const { return const_cast<FakeSite&>(site).imageSurface().image().pixel(x, y); }

    // A button with a plain first-theme face and nothing on top of it.
    void initBare()
    {
        button.InitProperties();
        button.setCaption(u"");
        button.setFocusDottedRect(0);
    }
};

TEST_F(StylerButtonRedrawTest, OtherThemesInstallTheRegionAndFontButPaintAtMostTheDottedRectangle)
{
    for (const std::int32_t theme : {0, 4}) {
        SCOPED_TRACE(theme);
        FakeSite fresh;
        StylerButton other(fresh);
        other.setTheme(theme);
        other.setCaption(u"关闭倒计时");
        other.setIcon(std::make_shared<const raster::Picture>(4, 4, std::vector<std::uint32_t>(16, 0xFF00FF00u)));
        other.setIconAlignment(1);
        other.setEnabled(-1);
        other.setRoundedValue(5);
        auto font = std::make_shared<text::Font>();
        other.setFont(font);

        EXPECT_EQ(fresh.surface().font().get(), font.get());
        ASSERT_TRUE(fresh.window.region.has_value());
        EXPECT_EQ(fresh.window.region->ellipseWidth(), 4);
        EXPECT_TRUE(fresh.window.repaintAsked);
        EXPECT_EQ(fresh.imageSurface().image().pixel(84, 20), FakeSite::Sentinel);
        EXPECT_EQ(fresh.imageSurface().image().pixel(6, 19), FakeSite::Sentinel); // where the icon would go

        // Under the pointer with FocusDottedRect True: the dots alone.
        other.setFocusDottedRect(-1);
        fresh.pointAt(84, 20);
        other.tmrCheck_Timer();
        ASSERT_EQ(StylerButtonProbe::mouseOver(other), -1);
        const raster::Image& image = fresh.imageSurface().image();
        EXPECT_EQ(image.pixel(3, 2), raster::Black);
        EXPECT_EQ(image.pixel(4, 2), FakeSite::Sentinel);
        EXPECT_EQ(image.pixel(2, 4), raster::Black);
        EXPECT_EQ(image.pixel(165, 36), raster::Black);
        EXPECT_EQ(image.pixel(163, 37), raster::Black);
        int dots = 0;
        for (int y = 0; y < 41; ++y) {
            for (int x = 0; x < 169; ++x) {
                dots += image.pixel(x, y) != FakeSite::Sentinel;
            }
        }
        // 81 dots on each long side (x = 3, 5, ..., 163), 17 on each short one (y = 4, ..., 36).
        EXPECT_EQ(dots, 2 * 81 + 2 * 17);
    }
}

TEST_F(StylerButtonRedrawTest, DottedRectangleFollowsTheDecisionTable)
{
    initBare();
    button.setFocusDottedRect(-1);
    const Colour dot = raster::Black;

    button.GotFocus(); // focused
    EXPECT_EQ(pixel(3, 2), dot);

    site.pointAt(84, 20);
    button.tmrCheck_Timer(); // focused and under the pointer: hover, no dots
    EXPECT_NE(pixel(3, 2), dot);

    std::int16_t which = 1, shift = 0;
    float x = 84, y = 20;
    button.MouseDown(which, shift, x, y); // pressed and focused
    EXPECT_EQ(pixel(3, 2), dot);

    button.setEnabled(0); // disabled: never
    EXPECT_NE(pixel(3, 2), dot);

    button.setEnabled(-1);
    button.setFocusDottedRect(0); // pressed and focused, but not wanted
    EXPECT_NE(pixel(3, 2), dot);
}

TEST_F(StylerButtonRedrawTest, CaptionColourFollowsTheLook)
{
    initBare();
    button.setCaption(u"开启倒计时");
    button.setForeColor(rgb(200, 0, 0));
    button.setCaptionDisableColor(rgb(0, 0, 200));
    EXPECT_EQ(site.surface().foreColor(), rgb(200, 0, 0));

    button.setEnabled(0);
    EXPECT_EQ(site.surface().foreColor(), rgb(0, 0, 200));

    // The caption shows on the face: it differs from a face without one.
    button.setEnabled(-1);
    const raster::Image captioned = site.imageSurface().image();
    button.setCaption(u"");
    int differing = 0;
    for (int yy = 0; yy < 41; ++yy) {
        for (int xx = 0; xx < 169; ++xx) {
            differing += captioned.pixel(xx, yy) != site.imageSurface().image().pixel(xx, yy);
        }
    }
    EXPECT_GT(differing, 20);
}

TEST_F(StylerButtonRedrawTest, IconIsDrawnAndShowsAsASilhouetteWhenDisabled)
{
    initBare();
    // 4 x 4: green with a magenta (key) top-left pixel. At alignment 1 it
    // goes to x = 5 and y = 41 / 2 - 4 / 2 = 18.5, which rounds to 18.
    std::vector<std::uint32_t> pixels(16, 0xFF00FF00u);
    pixels[0] = 0xFFFF00FFu;
    button.setIcon(std::make_shared<const raster::Picture>(4, 4, pixels));
    EXPECT_EQ(pixel(6, 18), rgb(0, 255, 0));
    EXPECT_EQ(pixel(8, 21), rgb(0, 255, 0));
    EXPECT_NE(pixel(5, 18), rgb(255, 0, 255));
    EXPECT_NE(pixel(9, 18), rgb(0, 255, 0));

    button.setIconDisableColor(rgb(212, 212, 212));
    button.setEnabled(0);
    EXPECT_EQ(pixel(6, 18), rgb(212, 212, 212));
    EXPECT_NE(pixel(5, 18), rgb(212, 212, 212));
}

TEST_F(StylerButtonRedrawTest, FailingStepsAreSkippedAndNothingEscapes)
{
    initBare();
    site.replacement = &flaky;
    const auto oldFont = site.surface().font();
    auto newFont = std::make_shared<text::Font>();
    newFont->weight = 700;

    // The setter makes the font the surface's font; put the old one back to
    // see what the redraws do with it.
    button.setFont(newFont);
    site.surface().setFont(oldFont);

    // The region step fails, so the font is not applied, yet the face is.
    flaky.failWindow = true;
    const int regions = site.window.regionsInstalled;
    site.imageSurface().setBackColor(FakeSite::Sentinel);
    button.GotFocus();
    EXPECT_EQ(site.window.regionsInstalled, regions);
    EXPECT_EQ(site.surface().font().get(), oldFont.get());
    EXPECT_EQ(pixel(0, 0), rgb(196, 204, 204));
    flaky.failWindow = false;

    // Now nothing fails before the font step: the font is applied.
    button.LostFocus();
    EXPECT_EQ(site.surface().font().get(), newFont.get());

    // The outline colour cannot be set: outlines and pixels are still drawn.
    flaky.failForeColor = true;
    button.setTheme(2);
    EXPECT_EQ(pixel(3, 3), raster::White);
    EXPECT_EQ(pixel(4, 20), rgb(146, 193, 217));
    flaky.failForeColor = false;
}

TEST_F(StylerButtonRedrawTest, FailingIconStepsOfAnyKindLeaveTheIconOutAndTheCaptionStillComes)
{
    initBare();
    button.setIcon(std::make_shared<const raster::Picture>(4, 4, std::vector<std::uint32_t>(16, 0xFF00FF00u)));
    button.setForeColor(rgb(7, 8, 9));
    site.replacement = &flaky;
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        button.setEnabled(control::toBoolean(enabled));
        // The icon's copy cannot reach the device context.
        flaky.failDeviceContext = true;
        flaky.foreColours.clear();
        button.setIconAlignment(1);
        ASSERT_FALSE(flaky.foreColours.empty());
        EXPECT_EQ(flaky.foreColours.back(), enabled ? rgb(7, 8, 9) : button.CaptionDisableColor());
        flaky.failDeviceContext = false;

        // The icon's position cannot be worked out, and the error is no standard one.
        flaky.failHeight = true;
        flaky.foreColours.clear();
        site.imageSurface().setBackColor(FakeSite::Sentinel);
        button.setIconAlignment(1);
        EXPECT_EQ(pixel(6, 19), FakeSite::Sentinel) << "no icon";
        ASSERT_FALSE(flaky.foreColours.empty());
        EXPECT_EQ(flaky.foreColours.back(), enabled ? rgb(7, 8, 9) : button.CaptionDisableColor());
        flaky.failHeight = false;
    }
}

TEST_F(StylerButtonRedrawTest, FillWhoseRectangleCannotBeSetFillsThePreviousRectangle)
{
    initBare();
    site.replacement = &flaky;
    button.GotFocus();
    // The last band of the first theme is (0, 20)-(169, 27).
    ASSERT_EQ(StylerButtonProbe::gradientRect(button), (raster::Rect{0, 20, 169, 27}));
    site.imageSurface().setBackColor(FakeSite::Sentinel);

    flaky.noSize = true;
    button.LostFocus();
    EXPECT_EQ(StylerButtonProbe::gradientRect(button), (raster::Rect{0, 20, 169, 27}));
    // Both fills landed on that band; the second (C to D of Normal) wins.
    EXPECT_EQ(pixel(0, 20), rgb(0, 0, 0));
    EXPECT_EQ(pixel(0, 19), FakeSite::Sentinel);
    EXPECT_EQ(pixel(0, 27), FakeSite::Sentinel);
}

TEST_F(StylerButtonRedrawTest, EmptyFontLeavesTheSurfaceFontAndDrawsEverythingElse)
{
    initBare();
    const auto before = site.surface().font();
    EXPECT_THROW(button.setFont(nullptr), std::invalid_argument);
    site.imageSurface().setBackColor(FakeSite::Sentinel);
    button.GotFocus();
    EXPECT_EQ(site.surface().font().get(), before.get());
    EXPECT_EQ(pixel(0, 0), rgb(196, 204, 204));
}

TEST_F(StylerButtonRedrawTest, ConsecutiveOutlinesOfOneColourSetTheColourOnce)
{
    initBare();
    button.setTheme(2);
    site.replacement = &flaky;
    button.GotFocus(); // Normal, then Focused
    const Colour frame = rgb(161, 189, 207);
    EXPECT_EQ(flaky.foreColours, (std::vector<Colour>{frame, raster::White, frame, raster::White, raster::Black}));
}

TEST_F(StylerButtonRedrawTest, SecondThemeLeavesAWhiteBackgroundThatTheOthersKeep)
{
    initBare();
    EXPECT_EQ(site.surface().backColor(), FakeSite::Sentinel);
    button.setTheme(2);
    EXPECT_EQ(site.surface().backColor(), raster::White);
    button.setTheme(1);
    button.setTheme(3);
    EXPECT_EQ(site.surface().backColor(), raster::White);
}

TEST_F(StylerButtonRedrawTest, RoundedValueBelowOneGivesSquareOutlines)
{
    initBare();
    button.setTheme(2);
    EXPECT_EQ(pixel(0, 0), raster::White); // ellipse 5 leaves the corner pixel out
    button.setRoundedValue(-5);
    EXPECT_EQ(button.RoundedValue(), 1);
    EXPECT_EQ(pixel(0, 0), rgb(161, 189, 207));
    EXPECT_EQ(site.window.region->ellipseWidth(), 0);
}

} // namespace
