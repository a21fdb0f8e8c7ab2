#pragma once

#include "platform/control/Boolean.h"
#include "platform/control/ControlAdapter.h"
#include "platform/control/ControlSite.h"
#include "platform/control/ImageSurface.h"
#include "platform/control/PropertyBag.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Picture.h"
#include "platform/raster/Point.h"
#include "platform/raster/Rect.h"
#include "platform/text/Font.h"
#include "styled_button/FourColourBlockCache.h"
#include "styled_button/StylerButtonEvents.h"

#include <cstdint>
#include <memory>
#include <string>

namespace styled_button {

// A push button that paints its whole face itself, in one of three themes,
// clipped to a rounded window region. The host gives it a ControlSite, sends
// it the lifecycle and input notifications below, and hears its events
// through a StylerButtonEvents listener.
//
// A new instance has every field zero, empty or False (Enabled too) until
// InitProperties or ReadProperties sets every property through its setter.
//
// Every setter stores its value, does the property's own extra step, reports
// the property changed to the site under its exact name, and redraws; it
// checks nothing and does all of that even when the value is unchanged.
// Getters only return. Booleans are 16-bit, True = -1 and False = 0, and the
// button's decisions compare with exactly those values.
//
// Everything runs on the host's user-interface thread.
class StylerButton {
public:
    using PictureRef = std::shared_ptr<const raster::Picture>;

    // The about-box dispatch identifier that About carries.
    static constexpr std::int32_t AboutDispatchId = -552;
    // The hover poll's timer interval (tmrCheck), in milliseconds, which the
    // control states to its host.
    static constexpr int tmrCheckInterval = 50;
    // The hover poll asks for the pointer and the window under it and acts
    // only when the answer crosses the mouse-over flag; every change it makes
    // redraws the face, which sets the window region. Its only other write,
    // the cursor position, repeats the answer it was given.
    static constexpr bool tmrCheckPollsPointer = true;
    // The control's timer for its host: tmrCheck.
    static constexpr control::ControlTimer<StylerButton> timer()
    {
        return {&StylerButton::tmrCheck_Timer, tmrCheckInterval, tmrCheckPollsPointer};
    }

    explicit StylerButton(control::ControlSite& site);
    StylerButton(const StylerButton&) = delete;
    StylerButton& operator=(const StylerButton&) = delete;

    // The listener for the events; nullptr for none. Not owned.
    void setEvents(StylerButtonEvents* events) noexcept;

    // Properties, in the order a host's property list offers them.

    std::int32_t CaptionAlignment() const noexcept { return m_CaptionAlignment; }
    // Also sets CaptionOffsetX and CaptionOffsetY to 0 (reporting only
    // "CaptionAlignment"): set the alignment first, then the offsets.
    void setCaptionAlignment(std::int32_t NewValue);
    std::int32_t IconAlignment() const noexcept { return m_IconAlignment; }
    void setIconAlignment(std::int32_t NewValue);
    const std::u16string& Caption() const noexcept { return m_Caption; }
    void setCaption(std::u16string_view NewValue);
    raster::Colour ForeColor() const noexcept { return m_ForeColor; }
    void setForeColor(raster::Colour NewValue);
    raster::Colour CaptionDisableColor() const noexcept { return m_CaptionDisableColor; }
    void setCaptionDisableColor(raster::Colour NewValue);
    raster::Colour CaptionEffectColor() const noexcept { return m_CaptionEffectColor; }
    void setCaptionEffectColor(raster::Colour NewValue);
    std::int32_t CaptionEffect() const noexcept { return m_CaptionEffect; }
    void setCaptionEffect(std::int32_t NewValue);
    std::int16_t CaptionOffsetX() const noexcept { return m_CaptionOffsetX; }
    void setCaptionOffsetX(std::int16_t NewValue);
    std::int16_t CaptionOffsetY() const noexcept { return m_CaptionOffsetY; }
    void setCaptionOffsetY(std::int16_t NewValue);
    std::int16_t ShadowOffsetX() const noexcept { return m_ShadowOffsetX; }
    void setShadowOffsetX(std::int16_t NewValue);
    std::int16_t ShadowOffsetY() const noexcept { return m_ShadowOffsetY; }
    void setShadowOffsetY(std::int16_t NewValue);
    raster::Colour IconDisableColor() const noexcept { return m_IconDisableColor; }
    void setIconDisableColor(raster::Colour NewValue);
    std::int32_t Theme() const noexcept { return m_Theme; }
    // While Enabled is False (0), setting Theme 1, 2 or 3 first sets
    // CaptionDisableColor and IconDisableColor to the theme's pair, without
    // reporting them.
    void setTheme(std::int32_t NewValue);
    control::Boolean FocusDottedRect() const noexcept { return m_FocusDottedRect; }
    void setFocusDottedRect(control::Boolean NewValue);
    control::Boolean Enabled() const noexcept { return m_Enabled; }
    // Changes only the field: the window keeps taking the focus and input,
    // and the handlers ignore it while Enabled is not True (-1).
    void setEnabled(control::Boolean NewValue);
    // The font object itself, shared with whoever set it.
    const text::FontRef& Font() const noexcept { return m_Font; }
    // Also makes the font the surface's font. When the surface refuses it
    // (an empty or unusable font), the font stays stored and the error
    // reaches the caller without a change report or a redraw.
    void setFont(text::FontRef NewValue);
    raster::Colour IconTransparentColour() const noexcept { return m_IconTransparentColour; }
    void setIconTransparentColour(raster::Colour NewValue);
    // The picture object itself, shared with whoever set it.
    const PictureRef& Icon() const noexcept { return m_Icon; }
    // Also puts the picture into imgIcon, which takes its size. When imgIcon
    // cannot take it, the picture stays stored and the error reaches the
    // caller without a change report or a redraw.
    void setIcon(PictureRef NewValue);
    // A redraw raises a value below 1 to 1 and keeps it.
    std::int32_t RoundedValue() const noexcept { return m_RoundedValue; }
    void setRoundedValue(std::int32_t NewValue);

    // Methods.

    // A block blended between four corner colours on any device context; the
    // arguments are the caller's own variables and stay unchanged. Throws
    // raster::OutOfRangeError for a Height below 0 or a Width below 1.
    void DrawGradientFourColour(const std::int32_t& ObjectHDC, const std::int32_t& Left, const std::int32_t& Top,
        const std::int32_t& Width, const std::int32_t& Height, const std::int32_t& TopLeftColour,
        const std::int32_t& TopRightColour, const std::int32_t& BottomLeftColour,
        const std::int32_t& BottomRightColour);
    // Offered by form designers as the about-box entry; does nothing.
    void About() noexcept { }

    // Lifecycle notifications. Exactly one of InitProperties (a new instance
    // placed on a form) and ReadProperties (an instance with stored
    // properties) comes first; both end by switching the hover poll on while
    // the program runs and off in a form designer. Errors of the bag stop
    // ReadProperties at the failing key and reach the caller; the keys after
    // it are not applied and the poll stays off.
    void InitProperties();
    void ReadProperties(control::PropertyBag& bag);
    // Writes every property; the bag leaves out values equal to their default.
    void WriteProperties(control::PropertyBag& bag) const;
    // Stops the hover poll, clears the three state flags and the surface.
    void Terminate();

    // Input notifications. Each does nothing unless Enabled is True (-1).
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    void KeyPress(std::int16_t& KeyAscii);
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
    // X and Y: the position within the control, in pixels.
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    // One tick of tmrCheck: the hover poll. Runs while Enabled is not False
    // (0). The timer is off while it runs, so no tick starts inside a
    // MouseEnters or MouseLeaves handler; an error ends the tick with the
    // timer left off and reaches the caller.
    void tmrCheck_Timer();

    // Paints the whole face from the properties and the state flags. Every
    // change already ends in one, so a host has no need to call it. Never
    // fails: each single drawing call is attempted by itself.
    void RedrawButton() noexcept;

private:
    // Reads the private state for the tests; no part of the program uses it.
    friend struct StylerButtonProbe;

    void changed(std::string_view name);
    // The input handlers' one rule: only a button whose Enabled is exactly
    // True takes input; any other value, not only False, ignores it.
    bool ignoresInput() const noexcept { return m_Enabled != control::BooleanTrue; }

    control::ControlSite& m_site;
    StylerButtonEvents* m_events;

    std::u16string m_Caption;
    raster::Colour m_CaptionDisableColor;
    raster::Colour m_ForeColor;
    std::int32_t m_CaptionAlignment = 0;
    text::FontRef m_Font;
    raster::Colour m_CaptionEffectColor;
    std::int32_t m_CaptionEffect = 0;
    std::int16_t m_CaptionOffsetX = 0;
    std::int16_t m_CaptionOffsetY = 0;
    std::int16_t m_ShadowOffsetX = 0;
    std::int16_t m_ShadowOffsetY = 0;
    raster::Colour m_IconDisableColor;
    std::int32_t m_IconAlignment = 0;
    raster::Colour m_IconTransparentColour;
    PictureRef m_Icon;
    std::int32_t m_Theme = 0;
    raster::Point m_cursor;
    control::Boolean m_pressed = control::BooleanFalse;
    control::Boolean m_mouseOver = control::BooleanFalse;
    control::Boolean m_hasFocus = control::BooleanFalse;
    control::Boolean m_Enabled = control::BooleanFalse;
    control::Boolean m_FocusDottedRect = control::BooleanFalse;
    std::int32_t m_RoundedValue = 0;

    raster::Rect m_GradientRect;
    FourColourBlockCache m_blocks;
    control::ImageSurface m_imgIcon;
    control::ImageSurface m_imgDis;
};

} // namespace styled_button
