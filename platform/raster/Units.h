#pragma once

#include "platform/raster/Rounding.h"

#include <cstdint>

// Stored designs measure in twips: 1440 to the logical inch, which is 15 to the
// pixel on a 96 dpi display. Fonts measure in points, 72 to the logical inch.
//
// A form is laid out in device pixels at a scale: device pixels per 96 dpi
// pixel (the screen's device pixel ratio). At scale 1 one twip-derived pixel
// is one screen pixel; on a 192 dpi display (scale 2) everything, text
// included, is twice as many pixels, so the form keeps its size on the desk.
namespace raster {

inline constexpr std::int32_t TwipsPerInch = 1440;
inline constexpr std::int32_t PixelsPerInch = 96;
inline constexpr std::int32_t PointsPerInch = 72;
inline constexpr std::int32_t TwipsPerPixel = TwipsPerInch / PixelsPerInch;
// Extents of user-drawn controls are stored in hundredths of a millimetre.
inline constexpr double HundredthsMmPerPixel = 2540.0 / PixelsPerInch;

// The exact, fractional pixels at 96 dpi.
constexpr float twipsToPixels(std::int32_t twips) noexcept
{
    return static_cast<float>(twips) / static_cast<float>(TwipsPerPixel);
}

// Whole device pixels at `scale`, halves to the even neighbour. Throws
// OverflowError when the result leaves the 32-bit range.
inline std::int32_t twipsToPixels(std::int32_t twips, double scale)
{
    return roundHalfEven(static_cast<double>(twips) * PixelsPerInch * scale / TwipsPerInch);
}

constexpr std::int32_t pixelsToTwips(std::int32_t pixels) noexcept { return pixels * TwipsPerPixel; }

// Points to device pixels at `scale`, unrounded.
constexpr double pointsToPixels(double points, double scale) { return points * PixelsPerInch / PointsPerInch * scale; }

} // namespace raster
