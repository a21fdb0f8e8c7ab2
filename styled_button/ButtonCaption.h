#pragma once

#include "platform/control/Boolean.h"
#include "platform/control/DrawingSurface.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Point.h"

#include <cstdint>
#include <string_view>

namespace styled_button {

// The properties of the control that caption drawing reads.
struct CaptionProperties {
    control::Boolean Enabled = control::BooleanTrue;
    std::int32_t CaptionEffect = 1;
    raster::Colour CaptionEffectColor = raster::White;
    raster::Colour ForeColor = raster::Black;
    std::int16_t CaptionOffsetX = 0;
    std::int16_t CaptionOffsetY = 0;
    std::int16_t ShadowOffsetX = 2;
    std::int16_t ShadowOffsetY = 2;
};

// The grey of the embossed and engraved copies.
inline constexpr raster::Colour CaptionGrey = raster::rgb(128, 128, 128);

// Where a caption of size textWidth by textHeight goes on a surface of
// width by height for an alignment code (1 to 3 left, 4 to 6 centre, 7 to 9
// right; each column top, middle, bottom), moved by the byte offsets ox, oy.
// Worked out in floating point, rounded half to even. Codes outside 1 to 9
// give (0, 0).
raster::Point CaptionPosition(std::int32_t alignment, double width, double height, double textWidth, double textHeight,
    std::uint8_t ox, std::uint8_t oy);

// Writes the caption onto the surface at its alignment, plain or with the
// extra copies of effects 2 (embossed) to 5 (shadow) while enabled. The caller
// sets the surface's font and foreground colour first (ForeColor when
// enabled, CaptionDisableColor when not); effects 2 to 5 leave the foreground
// colour at ForeColor.
//
// A caption offset outside 0 to 255 throws raster::OverflowError before
// anything is written (alignments 1 to 9 only); a shadow offset outside it
// throws for effect 5 after the foreground colour became CaptionEffectColor
// and before any copy is written. Errors of the surface pass through.
void DrawButtonCaption(control::DrawingSurface& surface, const CaptionProperties& properties, std::u16string_view text,
    std::int32_t alignment);

} // namespace styled_button
