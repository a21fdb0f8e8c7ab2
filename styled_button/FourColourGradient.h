#pragma once

#include "platform/raster/Colour.h"

#include <cstdint>
#include <vector>

namespace styled_button {

// One pixel of a 24-bit device-independent bitmap: blue, green, red.
struct ColourTriple {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;

    friend constexpr bool operator==(ColourTriple, ColourTriple) noexcept = default;
};
static_assert(sizeof(ColourTriple) == 3);

// Through RedPart, GreenPart and BluePart: the low three bytes only.
ColourTriple toColourTriple(raster::Colour colour) noexcept;

// The colours of positions 0 to n - 1 of a run that starts at `from` and
// would reach `to` at position n, one beyond the run. Per channel:
// step = (to - from) / n in double precision kept as a float, and position i
// is step * i + from in double precision, rounded half to even.
// Throws raster::OutOfRangeError for a negative n.
std::vector<ColourTriple> BuildColourRamp(std::int32_t n, ColourTriple from, ColourTriple to);

// Paints a Width by Height block at (Left, Top) on ObjectHDC, blended between
// its four corner colours: two vertical ramps down the left and right edges,
// then one horizontal ramp per row from the rounded edge colours, each row
// sent as one 24-bit scan line through SetDIBitsToDevice. The last row and the
// last column stop one step short of the bottom and right colours.
//
// Checks, in this order, with nothing drawn when one fails: Height below 0,
// then Width below 1 (also when Height is 0), each throwing
// raster::OutOfRangeError. Height 0 with a Width of at least 1 draws nothing.
// An unknown handle draws nothing and reports nothing.
//
// All nine arguments are 32-bit integers taken by reference and left as they
// are: a host program calls it with its own variables. Rows and columns that
// fall outside the surface are not computed at all.
void DrawGradientFourColour(const std::int32_t& ObjectHDC, const std::int32_t& Left, const std::int32_t& Top,
    const std::int32_t& Width, const std::int32_t& Height, const std::int32_t& TopLeftColour,
    const std::int32_t& TopRightColour, const std::int32_t& BottomLeftColour, const std::int32_t& BottomRightColour);

} // namespace styled_button
