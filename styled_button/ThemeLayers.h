#pragma once

#include "platform/raster/Colour.h"
#include "styled_button/ButtonLook.h"
#include "styled_button/SizeExpr.h"

#include <array>
#include <cstdint>
#include <span>

namespace styled_button {

enum class StepKind {
    ClearToWhite, // the surface's background colour := white, which erases it
    VerticalGradient, // (l, t)-(r, b), colour 0 along the top edge, colour 1 along the bottom
    HorizontalGradient, // (l, t)-(r, b), colour 0 along the left edge, colour 1 along the right
    FourColourGradient, // at (x, y), size width by height, corners TL, TR, BL, BR
    Outline, // RoundRect (l, t)-(r, b) with the RoundedValue ellipse, in colour 0
    Pixel, // one pixel at (x, y) in colour 0, coordinates not rounded
};

// One drawing step of a layer. `at` holds the step's four numbers in the
// order its kind lists them (a pixel uses the first two); `colours` are slots
// of the layer's palette.
struct LayerStep {
    StepKind kind;
    std::array<SizeExpr, 4> at;
    std::array<std::uint8_t, 4> colours;
};

// A layer: its steps in drawing order and the colours they name by slot.
struct Layer {
    std::span<const LayerStep> steps;
    std::span<const raster::Colour> palette;
};

// Everything a theme code stands for: a layer for each look, and the disabled
// caption and icon colours that setting the theme on a disabled button gives.
struct ThemeLayers {
    std::int32_t code;
    std::array<Layer, LookCount> layers; // by Look
    raster::Colour CaptionDisableColor;
    raster::Colour IconDisableColor;

    const Layer& layer(Look look) const noexcept { return layers[static_cast<std::size_t>(look)]; }
};

} // namespace styled_button
