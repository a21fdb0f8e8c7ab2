#pragma once

#include "platform/control/DrawingSurface.h"
#include "platform/raster/Rect.h"
#include "styled_button/ContinueOnError.h"
#include "styled_button/FourColourBlockCache.h"
#include "styled_button/ThemeLayers.h"

#include <cstdint>

namespace styled_button {

// Paints the steps of one layer onto the surface, each call attempted by
// itself under `run`. Rectangles, positions and sizes are worked out from the
// surface's size and rounded half to even; single pixels keep their float
// coordinates. Two-colour gradients go through GradientRect (setting it and
// filling it are two calls, so a fill whose setting failed fills the previous
// rectangle); outlines use the RoundedValue ellipse, and consecutive outlines
// of one colour set the foreground colour once. Four-colour blocks go
// through `blocks`, which works each one out once.
void PaintLayer(const Layer& layer, control::DrawingSurface& surface, raster::Rect& GradientRect,
    std::int32_t RoundedValue, FourColourBlockCache& blocks, ContinueOnError& run) noexcept;

} // namespace styled_button
