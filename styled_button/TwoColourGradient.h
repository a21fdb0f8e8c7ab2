#pragma once

#include "platform/raster/Colour.h"
#include "platform/raster/HandleTable.h"
#include "platform/raster/Rect.h"

#include <cstdint>

namespace styled_button {

inline constexpr std::int32_t GradientHorizontal = 0; // fromColour on the left edge
inline constexpr std::int32_t GradientVertical = 1; // fromColour on the top edge

// GradientRect belongs to the control (all zero when it is created); the
// control passes its own. SetGradientRect stores the four values unchanged:
// no reordering, no clipping.
void SetGradientRect(
    raster::Rect& GradientRect, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) noexcept;

// Fills GradientRect on `hdc` with a linear blend from fromColour to
// toColour through one GradientFill call with a two-vertex rectangle mesh.
// Only the low three bytes of each colour count. A failing fill (an unknown
// handle, a direction other than 0 and 1) leaves the surface as it was and
// reports nothing.
void DrawGradientTwoColour(const raster::Rect& GradientRect, raster::Hdc hdc, std::int32_t direction,
    raster::Colour fromColour, raster::Colour toColour) noexcept;

} // namespace styled_button
