/*
 * Draws the four dotted sides of the focus rectangle pixel by pixel, from limits worked out once
 * from the surface's size.
 */
#include "styled_button/FocusRect.h"

#include "platform/raster/Rounding.h"

namespace styled_button {

void DrawFocusDottedRect(control::DrawingSurface& surface)
{
    const float w = surface.scaleWidth();
    const float h = surface.scaleHeight();
    // A width of 100 gives columns 3, 5 and so on to 95. Below a width of about 8 the limit falls
    // under 3 and no column is drawn.
    const std::int32_t lastColumn = raster::roundHalfEven(w - 5);
    const std::int32_t lastRow = raster::roundHalfEven(h - 4);
    for (std::int32_t x = 3; x <= lastColumn; x += 2) {
        surface.setPixel(static_cast<float>(x), 2.0f, raster::Black);
    }
    for (std::int32_t y = 4; y <= lastRow; y += 2) {
        surface.setPixel(2.0f, static_cast<float>(y), raster::Black);
    }
    for (std::int32_t x = 3; x <= lastColumn; x += 2) {
        surface.setPixel(static_cast<float>(x), h - 4, raster::Black);
    }
    for (std::int32_t y = 4; y <= lastRow; y += 2) {
        surface.setPixel(w - 4, static_cast<float>(y), raster::Black);
    }
}

} // namespace styled_button
