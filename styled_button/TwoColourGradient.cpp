/*
 * Blends two colours across a rectangle with a single GradientFill call: SetGradientRect stores
 * the area in the caller's rectangle and DrawGradientTwoColour reads it from there, so the area
 * has to be set before the draw.
 */
#include "styled_button/TwoColourGradient.h"

#include "platform/raster/Gdi.h"
#include "styled_button/ColourParts.h"

namespace styled_button {

void SetGradientRect(
    raster::Rect& GradientRect, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) noexcept
{
    raster::SetRect(GradientRect, left, top, right, bottom);
}

void DrawGradientTwoColour(const raster::Rect& GradientRect, raster::Hdc hdc, std::int32_t direction,
    raster::Colour fromColour, raster::Colour toColour) noexcept
{
    // TriVertex channels are 16 bits wide and carry the 8-bit colour value in their high byte: 255
    // becomes 65280, which still fits.
    const auto channel = [](std::int32_t component) { return static_cast<std::uint16_t>(component * 256); };
    const raster::TriVertex vertices[2] = {
        {GradientRect.left, GradientRect.top, channel(RedPart(fromColour)), channel(GreenPart(fromColour)),
            channel(BluePart(fromColour)), 0},
        {GradientRect.right, GradientRect.bottom, channel(RedPart(toColour)), channel(GreenPart(toColour)),
            channel(BluePart(toColour)), 0},
    };
    const raster::GradientRectMesh mesh{0, 1};
    raster::GradientFill(hdc, vertices, 2, &mesh, 1, static_cast<std::uint32_t>(direction));
}

} // namespace styled_button
