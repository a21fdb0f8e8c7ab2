#pragma once

#include "platform/raster/Rect.h"

#include <cstdint>
#include <vector>

namespace raster {

// The pixels of a rounded rectangle: the shape a window is clipped to
// (CreateRoundRectRgn) and, through its inner boundary, the outline that
// RoundRect draws. One rule decides both:
//
// - The rectangle (left, top)-(right, bottom) is put in order and is
//   half-open: pixel (x, y) can belong only when left <= x < right and
//   top <= y < bottom.
// - The corners are quarters of an ellipse ellipseWidth wide and ellipseHeight
//   high, standing in the rectangle's corners. Negative sizes count as 0 and
//   sizes are limited to the rectangle's own width and height (and to 32767).
// - A pixel belongs when its centre (x + 1/2, y + 1/2) lies inside the rounded
//   rectangle or on its edge. In a corner, with the centre measured from the
//   ellipse's centre as (dx, dy): (2dx / ellipseWidth)^2 + (2dy / ellipseHeight)^2 <= 1.
//   A pixel whose centre is not beyond the ellipse's centre horizontally or
//   vertically is not in a corner and belongs.
//
// An ellipse 0 or 1 pixel wide or high therefore gives square corners; an
// ellipse 4 by 4 leaves out exactly the corner pixel in each corner. Every
// row is one run of pixels, mirror-symmetric left to right and top to bottom.
class Region {
public:
    struct Span {
        std::int32_t left = 0; // first pixel inside
        std::int32_t right = 0; // first pixel outside; left >= right: no pixel
        constexpr bool isEmpty() const noexcept { return right <= left; }
        friend constexpr bool operator==(Span, Span) noexcept = default;
    };

    static Region roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
        std::int32_t ellipseWidth, std::int32_t ellipseHeight) noexcept;

    Rect bounds() const noexcept { return m_bounds; }
    std::int32_t ellipseWidth() const noexcept { return m_ellipseWidth; }
    std::int32_t ellipseHeight() const noexcept { return m_ellipseHeight; }
    bool isEmpty() const noexcept { return m_bounds.isEmpty(); }

    // The pixels of row y that belong (an empty span outside the rows).
    Span span(std::int64_t y) const noexcept;
    // The pixels as rectangles, top to bottom: rows with the same run make
    // one, so a rounded rectangle is a handful of them however tall it is.
    std::vector<Rect> rects() const;
    bool contains(std::int64_t x, std::int64_t y) const noexcept;

    friend bool operator==(const Region&, const Region&) noexcept = default;

private:
    Region(Rect bounds, std::int32_t ellipseWidth, std::int32_t ellipseHeight) noexcept
        : m_bounds(bounds)
        , m_ellipseWidth(ellipseWidth)
        , m_ellipseHeight(ellipseHeight)
    {
    }

    Rect m_bounds;
    std::int32_t m_ellipseWidth;
    std::int32_t m_ellipseHeight;
};

} // namespace raster
