#pragma once

#include "platform/raster/Colour.h"
#include "platform/raster/HandleTable.h"
#include "platform/text/Font.h"

#include <string_view>

namespace control {

// The surface a button draws its face on: a persistent image measured in
// pixels, plus the state the forms runtime keeps with it (colours, font,
// current position). Everything drawn lands in the image and stays there; the
// host shows it on screen as it likes.
//
// The drawing operations of platform/raster/Gdi.h (GradientFill,
// SetDIBitsToDevice, TransparentBlt, RoundRect) reach the image through hdc();
// CreateRoundRectRgn and SetWindowRgn clip the window named by hWnd().
//
// ImageSurface is the in-memory implementation; a host with an on-screen
// window can use one and show its image, or implement this itself.
//
// Colours given here may be system colour values (high bit set); the surface
// translates them when it paints (control::resolveSystemColour).
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Inner size in pixels.
    virtual float scaleWidth() const = 0;
    virtual float scaleHeight() const = 0;

    virtual raster::Hdc hdc() const = 0;
    // The control's own window; 0 when there is none.
    virtual raster::Hwnd hWnd() const = 0;

    virtual raster::Colour backColor() const = 0;
    // Erases the whole image to the new colour.
    virtual void setBackColor(raster::Colour colour) = 0;

    // The colour of the following text and of the pen that RoundRect uses.
    virtual raster::Colour foreColor() const = 0;
    virtual void setForeColor(raster::Colour colour) = 0;

    virtual text::FontRef font() const = 0;
    // Used by textWidth, textHeight and print. Throws std::invalid_argument for
    // an empty or unusable font; the surface then keeps the font it had.
    virtual void setFont(text::FontRef font) = 0;

    virtual float currentX() const = 0;
    virtual float currentY() const = 0;
    virtual void setCurrentX(float x) = 0;
    virtual void setCurrentY(float y) = 0;

    // Writes `text` in the current font and foreground colour with its top-left
    // corner at the current position (rounded half to even), leaving the
    // pixels behind the glyphs as they are. Afterwards the current position is
    // at the start of the next line: x = 0, y below the text.
    virtual void print(std::u16string_view text) = 0;
    // Size of `text` in the current font, in pixels.
    virtual float textWidth(std::u16string_view text) const = 0;
    virtual float textHeight(std::u16string_view text) const = 0;

    // Sets one pixel to an explicit colour; the foreground colour is neither
    // used nor changed. Coordinates round half to even; pixels outside the
    // image are dropped. Throws raster::OverflowError for a coordinate beyond
    // 32 bits.
    virtual void setPixel(float x, float y, raster::Colour colour) = 0;
    // The colour of a pixel, or Colour(0xFFFFFFFF) (-1) outside the image.
    virtual raster::Colour readPixel(float x, float y) const = 0;

    // Erases the image to the background colour.
    virtual void clear() = 0;
};

} // namespace control
