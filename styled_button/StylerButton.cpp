#include "styled_button/StylerButton.h"

#include "platform/control/SystemColour.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Rounding.h"
#include "styled_button/ButtonCaption.h"
#include "styled_button/ButtonIcon.h"
#include "styled_button/ButtonLook.h"
#include "styled_button/ContinueOnError.h"
#include "styled_button/FocusRect.h"
#include "styled_button/FourColourGradient.h"
#include "styled_button/LayerPainter.h"
#include "styled_button/Themes.h"

namespace styled_button {

namespace {

using control::Boolean;
using control::BooleanFalse;
using control::BooleanTrue;
using raster::Colour;
using raster::rgb;

// The defaults that stored designs leave out, and the first values of a new
// instance where they differ.
constexpr std::u16string_view DefaultCaption = u"";
constexpr Colour DefaultForeColor = rgb(0, 0, 0);
constexpr Colour DefaultDisableColor = rgb(212, 212, 212);
constexpr Colour DefaultCaptionEffectColor = rgb(200, 200, 200);
constexpr Colour NewCaptionEffectColor = rgb(255, 255, 255);
constexpr std::int32_t DefaultCaptionEffect = 1;
constexpr std::int16_t DefaultCaptionOffset = 0;
constexpr std::int16_t DefaultShadowOffset = 2;
constexpr std::int32_t DefaultTheme = 1;
constexpr Boolean DefaultFocusDottedRect = BooleanTrue;
constexpr Boolean DefaultEnabled = BooleanTrue;
constexpr Colour DefaultIconTransparentColour = rgb(255, 0, 255);
constexpr std::int32_t DefaultRoundedValue = 5;
constexpr std::int32_t DefaultCaptionAlignment = 5;
constexpr std::int32_t DefaultIconAlignment = 1;

constexpr std::int16_t SpaceBar = 32;
constexpr std::int16_t CarriageReturn = 13;
constexpr std::int16_t LeftButton = 1;

// Bags hold colours as 32-bit integers.
std::int32_t stored(Colour colour) noexcept { return static_cast<std::int32_t>(colour.value()); }
Colour colourOf(std::int32_t value) noexcept { return Colour(static_cast<std::uint32_t>(value)); }

// Stands in when the host listens to nothing.
StylerButtonEvents& noListener()
{
    static StylerButtonEvents none;
    return none;
}

} // namespace

StylerButton::StylerButton(control::ControlSite& site)
    : m_site(site)
    , m_events(&noListener())
    , m_imgIcon(0, 0, control::SystemWindowBackground)
    , m_imgDis(0, 0, raster::Black)
{
}

void StylerButton::setEvents(StylerButtonEvents* events) noexcept { m_events = events ? events : &noListener(); }

void StylerButton::changed(const char* name)
{
    m_site.propertyChanged(name);
    RedrawButton();
}

void StylerButton::setCaptionAlignment(std::int32_t NewValue)
{
    m_CaptionAlignment = NewValue;
    m_CaptionOffsetX = 0;
    m_CaptionOffsetY = 0;
    changed("CaptionAlignment");
}

void StylerButton::setIconAlignment(std::int32_t NewValue)
{
    m_IconAlignment = NewValue;
    changed("IconAlignment");
}

void StylerButton::setCaption(std::u16string_view NewValue)
{
    m_Caption = NewValue;
    changed("Caption");
}

void StylerButton::setForeColor(Colour NewValue)
{
    m_ForeColor = NewValue;
    changed("ForeColor");
}

void StylerButton::setCaptionDisableColor(Colour NewValue)
{
    m_CaptionDisableColor = NewValue;
    changed("CaptionDisableColor");
}

void StylerButton::setCaptionEffectColor(Colour NewValue)
{
    m_CaptionEffectColor = NewValue;
    changed("CaptionEffectColor");
}

void StylerButton::setCaptionEffect(std::int32_t NewValue)
{
    m_CaptionEffect = NewValue;
    changed("CaptionEffect");
}

void StylerButton::setCaptionOffsetX(std::int16_t NewValue)
{
    m_CaptionOffsetX = NewValue;
    changed("CaptionOffsetX");
}

void StylerButton::setCaptionOffsetY(std::int16_t NewValue)
{
    m_CaptionOffsetY = NewValue;
    changed("CaptionOffsetY");
}

void StylerButton::setShadowOffsetX(std::int16_t NewValue)
{
    m_ShadowOffsetX = NewValue;
    changed("ShadowOffsetX");
}

void StylerButton::setShadowOffsetY(std::int16_t NewValue)
{
    m_ShadowOffsetY = NewValue;
    changed("ShadowOffsetY");
}

void StylerButton::setIconDisableColor(Colour NewValue)
{
    m_IconDisableColor = NewValue;
    changed("IconDisableColor");
}

void StylerButton::setTheme(std::int32_t NewValue)
{
    if (Enabled() == BooleanFalse) {
        if (const ThemeLayers* theme = FindTheme(NewValue)) {
            m_CaptionDisableColor = theme->CaptionDisableColor;
            m_IconDisableColor = theme->IconDisableColor;
        }
    }
    m_Theme = NewValue;
    changed("Theme");
}

void StylerButton::setFocusDottedRect(Boolean NewValue)
{
    m_FocusDottedRect = NewValue;
    changed("FocusDottedRect");
}

void StylerButton::setEnabled(Boolean NewValue)
{
    m_Enabled = NewValue;
    changed("Enabled");
}

void StylerButton::setFont(text::FontRef NewValue)
{
    m_Font = std::move(NewValue);
    m_site.surface().setFont(m_Font);
    changed("Font");
}

void StylerButton::setIconTransparentColour(Colour NewValue)
{
    m_IconTransparentColour = NewValue;
    changed("IconTransparentColour");
}

void StylerButton::setIcon(PictureRef NewValue)
{
    m_Icon = std::move(NewValue);
    m_imgIcon.setPicture(m_Icon);
    m_imgIcon.setAutoSize(true);
    changed("Icon");
}

void StylerButton::setRoundedValue(std::int32_t NewValue)
{
    m_RoundedValue = NewValue;
    changed("RoundedValue");
}

void StylerButton::DrawGradientFourColour(const std::int32_t& ObjectHDC, const std::int32_t& Left,
    const std::int32_t& Top, const std::int32_t& Width, const std::int32_t& Height, const std::int32_t& TopLeftColour,
    const std::int32_t& TopRightColour, const std::int32_t& BottomLeftColour, const std::int32_t& BottomRightColour)
{
    styled_button::DrawGradientFourColour(
        ObjectHDC, Left, Top, Width, Height, TopLeftColour, TopRightColour, BottomLeftColour, BottomRightColour);
}

void StylerButton::InitProperties()
{
    setCaption(m_site.ambientName());
    setForeColor(DefaultForeColor);
    setTheme(DefaultTheme);
    setFocusDottedRect(DefaultFocusDottedRect);
    setEnabled(DefaultEnabled);
    setFont(m_site.ambientFont());
    setIcon(nullptr);
    setIconTransparentColour(DefaultIconTransparentColour);
    setRoundedValue(DefaultRoundedValue);
    setCaptionAlignment(DefaultCaptionAlignment);
    setCaptionOffsetX(DefaultCaptionOffset);
    setCaptionOffsetY(DefaultCaptionOffset);
    setShadowOffsetX(DefaultShadowOffset);
    setShadowOffsetY(DefaultShadowOffset);
    setCaptionEffectColor(NewCaptionEffectColor);
    setCaptionEffect(DefaultCaptionEffect);
    setIconAlignment(DefaultIconAlignment);
    setCaptionDisableColor(DefaultDisableColor);
    setIconDisableColor(DefaultDisableColor);
    m_site.setTimerEnabled(m_site.ambientUserMode());
}

// The order matters: Theme comes while Enabled is still False, so a theme's
// disabled colours replace the ones read before it, and CaptionAlignment
// comes after the caption offsets and sets them back to 0.
void StylerButton::ReadProperties(control::PropertyBag& bag)
{
    setCaption(bag.readText("Caption", DefaultCaption));
    setCaptionDisableColor(colourOf(bag.readInt32("CaptionDisableColor", stored(DefaultDisableColor))));
    setIconDisableColor(colourOf(bag.readInt32("IconDisableColor", stored(DefaultDisableColor))));
    setCaptionEffectColor(colourOf(bag.readInt32("CaptionEffectColor", stored(DefaultCaptionEffectColor))));
    setCaptionEffect(bag.readInt32("CaptionEffect", DefaultCaptionEffect));
    setCaptionOffsetY(bag.readInt16("CaptionOffsetY", DefaultCaptionOffset));
    setCaptionOffsetX(bag.readInt16("CaptionOffsetX", DefaultCaptionOffset));
    setShadowOffsetY(bag.readInt16("ShadowOffsetY", DefaultShadowOffset));
    setShadowOffsetX(bag.readInt16("ShadowOffsetX", DefaultShadowOffset));
    setForeColor(colourOf(bag.readInt32("ForeColor", stored(DefaultForeColor))));
    setTheme(bag.readInt32("Theme", DefaultTheme));
    setFocusDottedRect(bag.readBoolean("FocusDottedRect", DefaultFocusDottedRect));
    setEnabled(bag.readBoolean("Enabled", DefaultEnabled));
    setFont(bag.readFont("Font", m_site.ambientFont()));
    setIcon(bag.readPicture("Icon", nullptr));
    setIconTransparentColour(colourOf(bag.readInt32("IconTransparentColour", stored(DefaultIconTransparentColour))));
    setRoundedValue(bag.readInt32("RoundedValue", DefaultRoundedValue));
    setCaptionAlignment(bag.readInt32("CaptionAlignment", DefaultCaptionAlignment));
    setIconAlignment(bag.readInt32("IconAlignment", DefaultIconAlignment));
    m_site.setTimerEnabled(m_site.ambientUserMode());
}

void StylerButton::WriteProperties(control::PropertyBag& bag) const
{
    bag.writeText("Caption", m_Caption, DefaultCaption);
    bag.writeInt32("ForeColor", stored(m_ForeColor), stored(DefaultForeColor));
    bag.writeInt32("CaptionDisableColor", stored(m_CaptionDisableColor), stored(DefaultDisableColor));
    bag.writeInt32("CaptionEffectColor", stored(m_CaptionEffectColor), stored(DefaultCaptionEffectColor));
    bag.writeInt32("CaptionEffect", m_CaptionEffect, DefaultCaptionEffect);
    bag.writeInt16("CaptionOffsetX", m_CaptionOffsetX, DefaultCaptionOffset);
    bag.writeInt16("CaptionOffsetY", m_CaptionOffsetY, DefaultCaptionOffset);
    bag.writeInt16("ShadowOffsetX", m_ShadowOffsetX, DefaultShadowOffset);
    bag.writeInt16("ShadowOffsetY", m_ShadowOffsetY, DefaultShadowOffset);
    bag.writeInt32("IconDisableColor", stored(m_IconDisableColor), stored(DefaultDisableColor));
    bag.writeInt32("Theme", m_Theme, DefaultTheme);
    bag.writeBoolean("FocusDottedRect", m_FocusDottedRect, DefaultFocusDottedRect);
    bag.writeBoolean("Enabled", m_Enabled, DefaultEnabled);
    bag.writeFont("Font", m_Font, m_site.ambientFont());
    bag.writePicture("Icon", m_Icon, nullptr);
    bag.writeInt32("IconTransparentColour", stored(m_IconTransparentColour), stored(DefaultIconTransparentColour));
    bag.writeInt32("RoundedValue", m_RoundedValue, DefaultRoundedValue);
    bag.writeInt32("CaptionAlignment", m_CaptionAlignment, DefaultCaptionAlignment);
    bag.writeInt32("IconAlignment", m_IconAlignment, DefaultIconAlignment);
}

void StylerButton::Terminate()
{
    m_site.setTimerEnabled(false);
    m_pressed = BooleanFalse;
    m_mouseOver = BooleanFalse;
    m_hasFocus = BooleanFalse;
    m_site.surface().clear();
}

void StylerButton::Click()
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->Click();
}

void StylerButton::DblClick()
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->DoubleClick();
}

void StylerButton::GotFocus()
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_hasFocus = BooleanTrue;
    RedrawButton();
}

void StylerButton::LostFocus()
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_hasFocus = BooleanFalse;
    RedrawButton();
}

void StylerButton::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift)
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->KeyDown(KeyCode, Shift);
    if (KeyCode == SpaceBar) {
        m_pressed = BooleanTrue;
        RedrawButton();
    }
}

void StylerButton::KeyPress(std::int16_t& KeyAscii)
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->KeyPress(KeyAscii);
    if (KeyAscii == CarriageReturn) {
        m_events->Click();
    }
}

void StylerButton::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift)
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->KeyUp(KeyCode, Shift);
    if (KeyCode == SpaceBar) {
        m_pressed = BooleanFalse;
        RedrawButton();
    }
}

void StylerButton::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->MouseDown(Button, Shift, X, Y);
    if (Button == LeftButton) {
        m_pressed = BooleanTrue;
        RedrawButton();
    }
}

void StylerButton::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->MouseMove(Button, Shift, X, Y);
}

void StylerButton::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    if (m_Enabled != BooleanTrue) {
        return;
    }
    m_events->MouseUp(Button, Shift, X, Y);
    if (Button == LeftButton) {
        m_pressed = BooleanFalse;
        RedrawButton();
    }
}

void StylerButton::tmrCheck_Timer()
{
    if (m_Enabled == BooleanFalse) {
        return;
    }
    m_site.setTimerEnabled(false);
    m_cursor = m_site.cursorPos();
    const raster::Hwnd under = m_site.windowFromPoint(m_cursor);
    if (m_mouseOver == BooleanFalse) {
        if (under == m_site.surface().hWnd()) {
            m_mouseOver = BooleanTrue;
            RedrawButton();
            m_events->MouseEnters(m_cursor.x, m_cursor.y);
        }
    } else if (under != m_site.surface().hWnd()) {
        m_mouseOver = BooleanFalse;
        RedrawButton();
        m_events->MouseLeaves(m_cursor.x, m_cursor.y);
    }
    m_site.setTimerEnabled(true);
}

void StylerButton::RedrawButton() noexcept
{
    ContinueOnError run;
    if (m_RoundedValue < 1) {
        m_RoundedValue = 1;
    }
    control::DrawingSurface* surface = nullptr;
    run.attempt([&] { surface = &m_site.surface(); });
    if (!surface) {
        return;
    }

    // The window owns the region from here on; a new one is made every time.
    run.attempt([&] {
        const raster::Hwnd window = surface->hWnd();
        const raster::Hrgn region = raster::CreateRoundRectRgn(0, 0, raster::roundHalfEven(surface->scaleWidth()),
            raster::roundHalfEven(surface->scaleHeight()), m_RoundedValue - 1, m_RoundedValue - 1);
        raster::SetWindowRgn(window, region, true);
    });

    // An empty font has no name to read: the surface keeps the font it had.
    // After any failure so far the font is left alone as well.
    if (!m_Font) {
        run.noteFailure();
    } else if (!run.anyFailed()) {
        run.attempt([&] { surface->setFont(m_Font); });
    }

    const ThemeLayers* theme = FindTheme(m_Theme);
    if (!theme) {
        if (m_mouseOver == BooleanTrue && m_FocusDottedRect == BooleanTrue) {
            run.attempt([&] { DrawFocusDottedRect(*surface); });
        }
        return;
    }

    const LookChoice choice = ChooseLook(m_Enabled, m_mouseOver, m_pressed, m_hasFocus, m_FocusDottedRect);
    if (choice.look != Look::Disabled) {
        PaintLayer(theme->layer(Look::Normal), *surface, m_GradientRect, m_RoundedValue, m_blocks, run);
    }
    if (choice.look != Look::Normal) {
        PaintLayer(theme->layer(choice.look), *surface, m_GradientRect, m_RoundedValue, m_blocks, run);
    }
    if (choice.focusRect) {
        run.attempt([&] { DrawFocusDottedRect(*surface); });
    }
    DrawButtonIcon(
        *surface, {m_Enabled, m_IconAlignment, m_IconTransparentColour, m_IconDisableColor}, m_imgIcon, m_imgDis);
    run.attempt([&] { surface->setForeColor(choice.look == Look::Disabled ? m_CaptionDisableColor : m_ForeColor); });
    run.attempt([&] {
        DrawButtonCaption(*surface,
            {m_Enabled, m_CaptionEffect, m_CaptionEffectColor, m_ForeColor, m_CaptionOffsetX, m_CaptionOffsetY,
                m_ShadowOffsetX, m_ShadowOffsetY},
            m_Caption, m_CaptionAlignment);
    });
}

} // namespace styled_button
