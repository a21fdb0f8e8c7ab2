#pragma once

#include <algorithm>
#include <cstdint>

namespace raster {

// Edges: every rectangle in this library is half-open. left and top are the
// first column and row inside, right and bottom the first column and row
// outside, so (0, 0)-(169, 41) covers columns 0 to 168 and rows 0 to 40.
// Fills, RoundRect, regions and clipping all follow this one rule.
//
// A Rect keeps its four values as given (SetRect does not reorder them);
// operations that need an ordered rectangle call normalized().
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr std::int64_t width() const noexcept { return std::int64_t{right} - left; }
    constexpr std::int64_t height() const noexcept { return std::int64_t{bottom} - top; }
    constexpr bool isEmpty() const noexcept { return right <= left || bottom <= top; }
    constexpr bool contains(std::int64_t x, std::int64_t y) const noexcept
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr Rect normalized() const noexcept
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    constexpr Rect intersected(Rect other) const noexcept
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
    }

    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect united(Rect other) const noexcept
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
    }
    constexpr Rect translated(std::int32_t dx, std::int32_t dy) const noexcept
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }

    friend constexpr bool operator==(Rect, Rect) noexcept = default;
};

} // namespace raster
