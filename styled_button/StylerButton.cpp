/*
 * Holds the state of a self-painted push button and turns changes to it into repaints. A property
 * setter stores its value and ends in changed, which reports the name to the site and calls
 * RedrawButton; the property table drives loading and initialising through the same setters. The
 * focus, key and mouse handlers and the hover poll keep three flags, m_hasFocus, m_pressed and
 * m_mouseOver, and redraw after changing one. RedrawButton reads the fields and flags afresh on
 * each call, so a field or flag must be written before the redraw that is to show it.
 */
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
#include "styled_button/PropertyList.h"
#include "styled_button/Themes.h"

namespace styled_button {

namespace {

using control::Boolean;
using control::BooleanFalse;
using control::BooleanTrue;
using raster::Colour;

constexpr std::int16_t SpaceBar = 32;
// A character code, compared with KeyAscii in KeyPress; SpaceBar is compared with the KeyCode of
// KeyDown and KeyUp.
constexpr std::int16_t CarriageReturn = 13;
constexpr std::int16_t LeftButton = 1;

// Stands in when the host listens to nothing.
StylerButtonEvents& noListener()
{
    // Built on the first call and kept until the program ends, so a pointer to it stays valid for
    // any button; buttons without a listener share this one object.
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

// Null becomes the do-nothing listener, so m_events is never null and the handlers call through it
// without a check.
void StylerButton::setEvents(StylerButtonEvents* events) noexcept { m_events = events ? events : &noListener(); }

void StylerButton::changed(std::string_view name)
{
    // The setter has already stored the value, so a host that reads the property back during this
    // call gets the new one. If the call throws, the value stays stored but the redraw is skipped.
    m_site.propertyChanged(name);
    RedrawButton();
}

void StylerButton::setCaptionAlignment(std::int32_t NewValue)
{
    m_CaptionAlignment = NewValue;
    // The offsets are written directly instead of through their setters, which gives one report
    // and one redraw instead of three. Offsets of 3 and 2 become 0 and 0 even when the alignment
    // itself stays the same.
    m_CaptionOffsetX = 0;
    m_CaptionOffsetY = 0;
    changed(propertyName<&StylerButton::setCaptionAlignment>);
}

void StylerButton::setIconAlignment(std::int32_t NewValue)
{
    m_IconAlignment = NewValue;
    changed(propertyName<&StylerButton::setIconAlignment>);
}

void StylerButton::setCaption(std::u16string_view NewValue)
{
    m_Caption = NewValue;
    changed(propertyName<&StylerButton::setCaption>);
}

void StylerButton::setForeColor(Colour NewValue)
{
    m_ForeColor = NewValue;
    changed(propertyName<&StylerButton::setForeColor>);
}

void StylerButton::setCaptionDisableColor(Colour NewValue)
{
    m_CaptionDisableColor = NewValue;
    changed(propertyName<&StylerButton::setCaptionDisableColor>);
}

void StylerButton::setCaptionEffectColor(Colour NewValue)
{
    m_CaptionEffectColor = NewValue;
    changed(propertyName<&StylerButton::setCaptionEffectColor>);
}

void StylerButton::setCaptionEffect(std::int32_t NewValue)
{
    m_CaptionEffect = NewValue;
    changed(propertyName<&StylerButton::setCaptionEffect>);
}

void StylerButton::setCaptionOffsetX(std::int16_t NewValue)
{
    m_CaptionOffsetX = NewValue;
    changed(propertyName<&StylerButton::setCaptionOffsetX>);
}

void StylerButton::setCaptionOffsetY(std::int16_t NewValue)
{
    m_CaptionOffsetY = NewValue;
    changed(propertyName<&StylerButton::setCaptionOffsetY>);
}

void StylerButton::setShadowOffsetX(std::int16_t NewValue)
{
    m_ShadowOffsetX = NewValue;
    changed(propertyName<&StylerButton::setShadowOffsetX>);
}

void StylerButton::setShadowOffsetY(std::int16_t NewValue)
{
    m_ShadowOffsetY = NewValue;
    changed(propertyName<&StylerButton::setShadowOffsetY>);
}

void StylerButton::setIconDisableColor(Colour NewValue)
{
    m_IconDisableColor = NewValue;
    changed(propertyName<&StylerButton::setIconDisableColor>);
}

void StylerButton::setTheme(std::int32_t NewValue)
{
    // Only an Enabled of exactly 0 lets the theme replace the two colours. A number that FindTheme
    // does not know leaves them alone but is still stored below.
    if (Enabled() == BooleanFalse) {
        if (const ThemeLayers* theme = FindTheme(NewValue)) {
            m_CaptionDisableColor = theme->CaptionDisableColor;
            m_IconDisableColor = theme->IconDisableColor;
        }
    }
    m_Theme = NewValue;
    changed(propertyName<&StylerButton::setTheme>);
}

void StylerButton::setFocusDottedRect(Boolean NewValue)
{
    m_FocusDottedRect = NewValue;
    changed(propertyName<&StylerButton::setFocusDottedRect>);
}

void StylerButton::setEnabled(Boolean NewValue)
{
    m_Enabled = NewValue;
    changed(propertyName<&StylerButton::setEnabled>);
}

void StylerButton::setFont(text::FontRef NewValue)
{
    m_Font = std::move(NewValue);
    // Uses m_Font because NewValue has been moved from.
    m_site.surface().setFont(m_Font);
    changed(propertyName<&StylerButton::setFont>);
}

void StylerButton::setIconTransparentColour(Colour NewValue)
{
    m_IconTransparentColour = NewValue;
    changed(propertyName<&StylerButton::setIconTransparentColour>);
}

void StylerButton::setIcon(PictureRef NewValue)
{
    m_Icon = std::move(NewValue);
    m_imgIcon.setPicture(m_Icon);
    m_imgIcon.setAutoSize(true);
    changed(propertyName<&StylerButton::setIcon>);
}

void StylerButton::setRoundedValue(std::int32_t NewValue)
{
    m_RoundedValue = NewValue;
    changed(propertyName<&StylerButton::setRoundedValue>);
}

void StylerButton::DrawGradientFourColour(const std::int32_t& ObjectHDC, const std::int32_t& Left,
    const std::int32_t& Top, const std::int32_t& Width, const std::int32_t& Height, const std::int32_t& TopLeftColour,
    const std::int32_t& TopRightColour, const std::int32_t& BottomLeftColour, const std::int32_t& BottomRightColour)
{
    // The namespace qualifier is needed: the bare name would find this member function first, and
    // it would call itself.
    styled_button::DrawGradientFourColour(
        ObjectHDC, Left, Top, Width, Height, TopLeftColour, TopRightColour, BottomLeftColour, BottomRightColour);
}

void StylerButton::InitProperties()
{
    // InitOrder holds indexes into ButtonPropertyTable, so the order of initialising can differ
    // from the order of the table. The visit picks the initialise that belongs to each property's
    // own access type.
    for (const std::size_t at : InitOrder) {
        std::visit([&](const auto& access) { access.initialise(*this, m_site); }, ButtonPropertyTable[at].access);
    }
    m_site.setTimerEnabled(m_site.ambientUserMode());
}

// The order matters: Theme comes while Enabled is still False, so a theme's
// disabled colours replace the ones read before it, and CaptionAlignment
// comes after the caption offsets and sets them back to 0.
void StylerButton::ReadProperties(control::PropertyBag& bag)
{
    for (const std::size_t at : LoadOrder) {
        const ButtonProperty& property = ButtonPropertyTable[at];
        std::visit([&](const auto& access) { access.load(property.name, *this, bag, m_site); }, property.access);
    }
    m_site.setTimerEnabled(m_site.ambientUserMode());
}

void StylerButton::WriteProperties(control::PropertyBag& bag) const
{
    for (const std::size_t at : SaveOrder) {
        const ButtonProperty& property = ButtonPropertyTable[at];
        std::visit([&](const auto& access) { access.save(property.name, *this, bag, m_site); }, property.access);
    }
}

void StylerButton::Terminate()
{
    // The poll stops first, so that no later tick sets m_mouseOver again or repaints the surface
    // cleared below.
    m_site.setTimerEnabled(false);
    m_pressed = BooleanFalse;
    m_mouseOver = BooleanFalse;
    m_hasFocus = BooleanFalse;
    m_site.surface().clear();
}

void StylerButton::Click()
{
    if (ignoresInput())
        return;
    m_events->Click();
}

void StylerButton::DblClick()
{
    if (ignoresInput())
        return;
    m_events->DoubleClick();
}

void StylerButton::GotFocus()
{
    if (ignoresInput())
        return;
    m_hasFocus = BooleanTrue;
    RedrawButton();
}

void StylerButton::LostFocus()
{
    if (ignoresInput())
        return;
    m_hasFocus = BooleanFalse;
    RedrawButton();
}

void StylerButton::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift)
{
    if (ignoresInput())
        return;
    m_events->KeyDown(KeyCode, Shift);
    // KeyCode is tested after the listener returns, so if the listener changes it through a
    // reference, the changed code decides whether the button looks pressed.
    if (KeyCode == SpaceBar) {
        m_pressed = BooleanTrue;
        RedrawButton();
    }
}

void StylerButton::KeyPress(std::int16_t& KeyAscii)
{
    if (ignoresInput())
        return;
    m_events->KeyPress(KeyAscii);
    // Enter raises Click at once and leaves m_pressed alone, so the face does not change.
    if (KeyAscii == CarriageReturn) {
        m_events->Click();
    }
}

void StylerButton::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift)
{
    if (ignoresInput())
        return;
    m_events->KeyUp(KeyCode, Shift);
    if (KeyCode == SpaceBar) {
        m_pressed = BooleanFalse;
        RedrawButton();
    }
}

void StylerButton::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    if (ignoresInput())
        return;
    m_events->MouseDown(Button, Shift, X, Y);
    if (Button == LeftButton) {
        m_pressed = BooleanTrue;
        RedrawButton();
    }
}

void StylerButton::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    if (ignoresInput())
        return;
    m_events->MouseMove(Button, Shift, X, Y);
}

void StylerButton::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    if (ignoresInput())
        return;
    m_events->MouseUp(Button, Shift, X, Y);
    if (Button == LeftButton) {
        m_pressed = BooleanFalse;
        RedrawButton();
    }
}

void StylerButton::tmrCheck_Timer()
{
    // Returns before the timer is touched, so ticks go on while the button is disabled and polling
    // resumes by itself once Enabled changes. An Enabled of 1 still polls here, although
    // ignoresInput turns input away.
    if (m_Enabled == BooleanFalse) {
        return;
    }
    m_site.setTimerEnabled(false);
    m_cursor = m_site.cursorPos();
    const raster::Hwnd under = m_site.windowFromPoint(m_cursor);
    // Events fire only when the flag and the window under the pointer disagree: a pointer resting
    // on the button for many ticks gives one MouseEnters. The flag and the face are updated before
    // the event, so the listener finds the button in its new state. A window covering the button
    // at that point counts as leaving.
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
    // Must come before the region is made, which uses m_RoundedValue - 1 as its corner size: 0 is
    // raised to 1 and gives corner size 0, while 7 gives 6. The field is written directly, since
    // the setter would call back into this function.
    if (m_RoundedValue < 1) {
        m_RoundedValue = 1;
    }
    control::DrawingSurface* surface = nullptr;
    // The pointer stays null if fetching the surface fails, and with nothing to paint on the
    // redraw ends.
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
    // Without a theme no layers, icon or caption are painted, but the window region and font steps
    // above have already run.
    if (!theme) {
        if (m_mouseOver == BooleanTrue && m_FocusDottedRect == BooleanTrue) {
            run.attempt([&] { DrawFocusDottedRect(*surface); });
        }
        return;
    }

    const LookChoice choice = ChooseLook(m_Enabled, m_mouseOver, m_pressed, m_hasFocus, m_FocusDottedRect);
    // Disabled paints its own layer alone and Normal paints the Normal layer once. Any other look
    // paints the Normal layer first and its own over it, so such a layer needs to hold only what
    // differs.
    if (choice.look != Look::Disabled) {
        PaintLayer(theme->layer(Look::Normal), *surface, m_GradientRect, m_RoundedValue, m_blocks, run);
    }
    if (choice.look != Look::Normal) {
        PaintLayer(theme->layer(choice.look), *surface, m_GradientRect, m_RoundedValue, m_blocks, run);
    }
    // Drawn after the layers, which would otherwise cover it, and before the icon and caption,
    // which go on top.
    if (choice.focusRect) {
        run.attempt([&] { DrawFocusDottedRect(*surface); });
    }
    DrawButtonIcon(
        *surface, {m_Enabled, m_IconAlignment, m_IconTransparentColour, m_IconDisableColor}, m_imgIcon, m_imgDis);
    // Must precede the caption, which is drawn on the same surface. It is a separate attempt, so a
    // failure here does not stop the caption from being tried.
    run.attempt([&] { surface->setForeColor(choice.look == Look::Disabled ? m_CaptionDisableColor : m_ForeColor); });
    run.attempt([&] {
        DrawButtonCaption(*surface,
            {m_Enabled, m_CaptionEffect, m_CaptionEffectColor, m_ForeColor, m_CaptionOffsetX, m_CaptionOffsetY,
                m_ShadowOffsetX, m_ShadowOffsetY},
            m_Caption, m_CaptionAlignment);
    });
}

} // namespace styled_button
