/*
 * Works out where a button's icon goes and copies it there, leaving out the key colour. For a
 * disabled button the picture is first copied into a second image surface and flattened to one
 * colour, and that surface becomes the source of the copy. The drawing steps share one
 * ContinueOnError, so a failed step does not stop the later ones.
 */
#include "styled_button/ButtonIcon.h"

#include "platform/raster/Gdi.h"
#include "platform/raster/Rounding.h"
#include "styled_button/ContinueOnError.h"

#include <array>

namespace styled_button {

namespace {

// x = along * surface width + against * icon width + bias, by alignment 1 and 2.
struct Placement {
    double along;
    double against;
    double bias;
};

constexpr std::array<Placement, 2> Alignments = {{{0.0, 0.0, 5.0}, {1.0, -1.0, -5.0}}};

} // namespace

std::optional<raster::Point> IconPosition(
    std::int32_t alignment, double width, double height, std::int32_t iconWidth, std::int32_t iconHeight)
{
    if (alignment < 1 || alignment > 2) {
        return std::nullopt;
    }
    // On a surface 100 wide and 30 high, a 16 by 17 icon with alignment 2 gets x = 100 - 16 - 5 =
    // 79. Its y is 15 - 8.5 = 6.5, which rounds to the even 6.
    const Placement& place = Alignments[std::size_t(alignment - 1)];
    return raster::Point{raster::roundHalfEven(place.along * width + place.against * iconWidth + place.bias),
        raster::roundHalfEven(height / 2 - iconHeight / 2.0)};
}

void DrawButtonIcon(control::DrawingSurface& surface, const IconProperties& properties, control::ImageSurface& imgIcon,
    control::ImageSurface& imgDis) noexcept
{
    if (!imgIcon.picture()) {
        return;
    }
    ContinueOnError run;
    control::ImageSurface* source = &imgIcon;
    if (properties.Enabled == control::BooleanFalse) {
        // MakeDisabledIcon paints over the pixels it is given, so it works on imgDis and imgIcon
        // keeps its colours for when the button is enabled again.
        run.attempt([&] { imgDis.setPicture(imgIcon.picture()); });
        run.attempt([&] { MakeDisabledIcon(imgDis, properties.IconTransparentColour, properties.IconDisableColor); });
        source = &imgDis;
    }
    // Stays empty both for an alignment without a position and when measuring fails; either way
    // nothing is drawn.
    std::optional<raster::Point> at;
    run.attempt([&] {
        at = IconPosition(properties.IconAlignment, surface.scaleWidth(), surface.scaleHeight(),
            imgIcon.image().width(), imgIcon.image().height());
    });
    if (!at) {
        return;
    }
    run.attempt([&] {
        const std::int32_t width = source->image().width();
        const std::int32_t height = source->image().height();
        raster::TransparentBlt(surface.hdc(), at->x, at->y, width, height, source->hdc(), 0, 0, width, height,
            properties.IconTransparentColour.value());
    });
}

void MakeDisabledIcon(control::ImageSurface& picture, raster::Colour keyColour, raster::Colour fillColour)
{
    // Must come before the size is read, because the loops below run over the resized image.
    picture.setAutoSize(true);
    const std::int32_t width = picture.image().width();
    const std::int32_t height = picture.image().height();
    for (std::int32_t px = 0; px < width; ++px) {
        for (std::int32_t py = 0; py < height; ++py) {
            if (picture.readPixel(static_cast<float>(px), static_cast<float>(py)) != keyColour) {
                picture.setPixel(static_cast<float>(px), static_cast<float>(py), fillColour);
            }
        }
    }
}

} // namespace styled_button
