/*
 * Logs drawing calls instead of painting, so a test can compare positions, colours and their
 * order. The position and fore colour set beforehand are copied into the record when text is
 * printed, so the setters must run before print. Text and pixels go to separate lists, which do
 * not show how the two interleave.
 */
#pragma once

#include "platform/control/DrawingSurface.h"

#include <string>
#include <vector>

// A drawing surface that remembers what is done to it, with a fixed size and
// fixed text metrics, so placement arithmetic can be checked exactly.
class RecordingSurface : public control::DrawingSurface {
public:
    // Serves both lists; equality compares all four fields, with the floats matched exactly.
    struct Printed {
        float x, y;
        raster::Colour colour;
        std::u16string text;
        friend bool operator==(const Printed&, const Printed&) = default;
    };

    RecordingSurface(float width, float height, float textWidth, float textHeight)
        : m_width(width)
        , m_height(height)
        , m_textWidth(textWidth)
        , m_textHeight(textHeight)
    {
    }

    std::vector<Printed> printed;
    std::vector<raster::Colour> foreColours; // every setForeColor, in order
    // Mutable because the measuring methods are const; width and height calls share this one
    // count.
    mutable int measurements = 0;

    float scaleWidth() const override { return m_width; }
    float scaleHeight() const override { return m_height; }
    raster::Hdc hdc() const override { return 0; }
    raster::Hwnd hWnd() const override { return 0; }
    raster::Colour backColor() const override { return m_back; }
    void setBackColor(raster::Colour colour) override { m_back = colour; }
    raster::Colour foreColor() const override { return m_fore; }
    void setForeColor(raster::Colour colour) override
    {
        m_fore = colour;
        foreColours.push_back(colour);
    }
    text::FontRef font() const override { return nullptr; }
    void setFont(text::FontRef) override { }
    float currentX() const override { return m_x; }
    float currentY() const override { return m_y; }
    void setCurrentX(float x) override { m_x = x; }
    void setCurrentY(float y) override { m_y = y; }
    // Leaves the current position where it was, so a second print without new coordinates is
    // logged at the same spot.
    void print(std::u16string_view text) override { printed.push_back({m_x, m_y, m_fore, std::u16string(text)}); }
    float textWidth(std::u16string_view) const override
    {
        ++measurements;
        return m_textWidth;
    }
    float textHeight(std::u16string_view) const override
    {
        ++measurements;
        return m_textHeight;
    }
    // Records the colour passed in and ignores the fore colour.
    void setPixel(float x, float y, raster::Colour colour) override { pixels.push_back({x, y, colour, u""}); }
    // Gives the same answer for every point; pixels set earlier are not read back.
    raster::Colour readPixel(float, float) const override { return raster::Colour(0xFFFFFFFFu); }
    void clear() override { }

    std::vector<Printed> pixels; // setPixel calls, text left empty

private:
    float m_width, m_height, m_textWidth, m_textHeight;
    raster::Colour m_back;
    raster::Colour m_fore;
    // Starts off the surface, so text printed before a position is set stands out in the log.
    float m_x = -100.0f;
    float m_y = -100.0f;
};
