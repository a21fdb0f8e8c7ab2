#pragma once

#include <cstdint>

// Stored designs measure in twips: 1440 to the logical inch, which is 15 to the
// pixel on a 96 dpi display.
//
// A form is laid out in device pixels at a scale: device pixels per 96 dpi
// pixel (the screen's device pixel ratio). At scale 1 one twip-derived pixel
// is one screen pixel; on a 192 dpi display (scale 2) everything, text
// included, is twice as many pixels, so the form keeps its size on the desk.
//
// Rectangles are left, top, width, height; right and bottom edges are
// exclusive: a rectangle covers [left, left + width) x [top, top + height).
namespace forms {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int PixelsPerInchAtScale1 = 96;

// Nearest integer, halves to the even neighbour (12.5 -> 12, 43.5 -> 44).
constexpr int roundHalfEven(double value)
{
    const double floorValue = static_cast<double>(static_cast<std::int64_t>(value)) > value
        ? static_cast<double>(static_cast<std::int64_t>(value) - 1)
        : static_cast<double>(static_cast<std::int64_t>(value));
    const double fraction = value - floorValue;
    const auto low = static_cast<std::int64_t>(floorValue);
    if (fraction > 0.5)
        return static_cast<int>(low + 1);
    if (fraction < 0.5)
        return static_cast<int>(low);
    return static_cast<int>(low % 2 == 0 ? low : low + 1);
}

constexpr int twipsToPixels(int twips, double scale)
{
    return roundHalfEven(static_cast<double>(twips) * PixelsPerInchAtScale1 * scale / TwipsPerInch);
}

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

} // namespace forms
