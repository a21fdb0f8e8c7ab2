#pragma once

#include "platform/raster/Colour.h"

#include <cstdint>

namespace control {

// Colour values with the high bit set name a system colour by its index in
// the low byte (0x8000000F is the button face). Surfaces translate them when
// they paint; the button's own colour arithmetic never does and keeps the low
// three bytes instead.
inline constexpr raster::Colour SystemWindowBackground = raster::Colour(0x80000005u);
inline constexpr raster::Colour SystemButtonFace = raster::Colour(0x8000000Fu);
inline constexpr raster::Colour SystemButtonText = raster::Colour(0x80000012u);

// The plain colour a value paints with: itself for an ordinary colour, the
// desktop's classic default for a system colour index 0 to 30, and the low
// three bytes for any other system value.
raster::Colour resolveSystemColour(raster::Colour colour) noexcept;

} // namespace control
