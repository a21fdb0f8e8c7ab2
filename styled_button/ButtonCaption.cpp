/*
 * Places a caption on a surface by one of nine alignments and writes it once or several times,
 * displaced and recoloured, to make its effect. DrawButtonCaption measures the text on the
 * surface, gets a top-left point from CaptionPosition, then walks the copies listed for the effect
 * code. Order matters in those lists, since later copies paint over earlier ones.
 */
#include "styled_button/ButtonCaption.h"

#include "platform/raster/Rounding.h"

#include <array>
#include <span>

namespace styled_button {

namespace {

// position = along * surface size + against * text size + bias
struct Placement {
    double along;
    double against;
    double bias;
};

// By column (left, centre, right) and by row (top, middle, bottom).
constexpr std::array<Placement, 3> Columns = {{{0.0, 0.0, 1.0}, {0.5, -0.5, -1.0}, {1.0, -1.0, -3.0}}};
constexpr std::array<Placement, 3> Rows = {{{0.0, 0.0, 0.0}, {0.5, -0.5, -1.0}, {1.0, -1.0, -1.0}}};

enum class CopyColour { AsSet, Effect, Grey, Fore };

struct Copy {
    CopyColour colour;
    std::int32_t dx;
    std::int32_t dy;
    bool shadow; // displaced by the shadow offsets instead of dx, dy
};

constexpr std::array<Copy, 1> Plain = {{{CopyColour::AsSet, 0, 0, false}}};
constexpr std::array<Copy, 3> Embossed = {
    {{CopyColour::Effect, -1, -1, false}, {CopyColour::Grey, 1, 1, false}, {CopyColour::Fore, 0, 0, false}}};
constexpr std::array<Copy, 3> Engraved = {
    {{CopyColour::Effect, 1, 1, false}, {CopyColour::Grey, -1, 0, false}, {CopyColour::Fore, 0, 0, false}}};
// Four copies, one pixel to each side, ring the ForeColor copy written last.
constexpr std::array<Copy, 5> Outline = {{{CopyColour::Effect, 1, 0, false}, {CopyColour::Effect, -1, 0, false},
    {CopyColour::Effect, 0, -1, false}, {CopyColour::Effect, 0, 1, false}, {CopyColour::Fore, 0, 0, false}}};
constexpr std::array<Copy, 2> Shadow = {{{CopyColour::Effect, 0, 0, true}, {CopyColour::Fore, 0, 0, false}}};

// Effect codes 1 to 5 in order; any other code writes nothing.
constexpr std::array<std::span<const Copy>, 5> Effects = {Plain, Embossed, Engraved, Outline, Shadow};

std::span<const Copy> copiesOf(std::int32_t effect)
{
    return effect >= 1 && effect <= 5 ? Effects[std::size_t(effect - 1)] : std::span<const Copy>{};
}

raster::Colour colourOf(CopyColour colour, const CaptionProperties& properties)
{
    switch (colour) {
    case CopyColour::Effect: return properties.CaptionEffectColor;
    case CopyColour::Grey: return CaptionGrey;
    // AsSet does not arrive here: DrawButtonCaption starts from it and no list returns to it.
    default: return properties.ForeColor;
    }
}

void writeAt(control::DrawingSurface& surface, std::int64_t x, std::int64_t y, std::u16string_view text)
{
    surface.setCurrentX(static_cast<float>(x));
    surface.setCurrentY(static_cast<float>(y));
    surface.print(text);
}

} // namespace

// Alignments run down the columns: 6 gives 5 / 3 = 1, centre, and 5 % 3 = 2, bottom. On a 101 by
// 30 surface with 40 by 12 text and no offsets, x is 50.5 - 20 - 1 = 29.5, rounded to the even 30,
// and y is 30 - 12 - 1 = 17.
raster::Point CaptionPosition(std::int32_t alignment, double width, double height, double textWidth, double textHeight,
    std::uint8_t ox, std::uint8_t oy)
{
    if (alignment < 1 || alignment > 9) {
        return {0, 0};
    }
    const Placement& column = Columns[std::size_t(alignment - 1) / 3];
    const Placement& row = Rows[std::size_t(alignment - 1) % 3];
    return {raster::roundHalfEven(column.along * width + column.against * textWidth + column.bias + ox),
        raster::roundHalfEven(row.along * height + row.against * textHeight + row.bias + oy)};
}

void DrawButtonCaption(control::DrawingSurface& surface, const CaptionProperties& properties, std::u16string_view text,
    std::int32_t alignment)
{
    raster::Point at{0, 0};
    // The offsets are converted only for an alignment that uses them; any other writes from (0,
    // 0).
    if (alignment >= 1 && alignment <= 9) {
        const std::uint8_t ox = raster::toByte(properties.CaptionOffsetX, "CaptionOffsetX");
        const std::uint8_t oy = raster::toByte(properties.CaptionOffsetY, "CaptionOffsetY");
        at = CaptionPosition(alignment, surface.scaleWidth(), surface.scaleHeight(), surface.textWidth(text),
            surface.textHeight(text), ox, oy);
    }
    // A disabled caption is a single copy in the surface's present colour, whatever the effect
    // code.
    if (properties.Enabled == control::BooleanFalse) {
        writeAt(surface, at.x, at.y, text);
        return;
    }
    // Tracks the colour already set: the plain effect never calls setForeColor, and the outline
    // calls it twice for five copies.
    CopyColour current = CopyColour::AsSet;
    for (const Copy& copy : copiesOf(properties.CaptionEffect)) {
        if (copy.colour != current) {
            surface.setForeColor(colourOf(copy.colour, properties));
            current = copy.colour;
        }
        // Summed in 64 bits, so a position near the 32-bit limit cannot overflow.
        std::int64_t dx = copy.dx;
        std::int64_t dy = copy.dy;
        if (copy.shadow) {
            dx = raster::toByte(properties.ShadowOffsetX, "ShadowOffsetX");
            dy = raster::toByte(properties.ShadowOffsetY, "ShadowOffsetY");
        }
        writeAt(surface, at.x + dx, at.y + dy, text);
    }
}

} // namespace styled_button
