#pragma once

#include "platform/control/Boolean.h"
#include "platform/control/DrawingSurface.h"
#include "platform/control/ImageSurface.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Point.h"

#include <cstdint>
#include <optional>

namespace styled_button {

// The properties of the control that icon drawing reads. The icon picture
// itself is the one imgIcon holds.
struct IconProperties {
    control::Boolean Enabled = control::BooleanTrue;
    std::int32_t IconAlignment = 1;
    raster::Colour IconTransparentColour = raster::rgb(255, 0, 255);
    raster::Colour IconDisableColor = raster::rgb(212, 212, 212);
};

// Where an icon of iconWidth by iconHeight goes on a surface of width by
// height: vertically centred, x = 5 for alignment 1 and width - iconWidth - 5
// for alignment 2, rounded half to even. No position for other alignments.
std::optional<raster::Point> IconPosition(
    std::int32_t alignment, double width, double height, std::int32_t iconWidth, std::int32_t iconHeight);

// Copies the icon that imgIcon holds onto the surface, leaving out pixels of
// exactly IconTransparentColour. A disabled button shows a silhouette instead,
// rebuilt in imgDis from the picture on every call. Each step that fails is
// skipped and the next one still runs; no error leaves this function.
void DrawButtonIcon(control::DrawingSurface& surface, const IconProperties& properties, control::ImageSurface& imgIcon,
    control::ImageSurface& imgDis) noexcept;

// Makes `picture` take its picture's size, then paints every pixel that is
// not exactly keyColour in fillColour, column by column, through the
// surface's own read-pixel and set-pixel operations.
void MakeDisabledIcon(control::ImageSurface& picture, raster::Colour keyColour, raster::Colour fillColour);

} // namespace styled_button
