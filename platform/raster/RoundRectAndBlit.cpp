// The outline of a rounded rectangle, the colour-keyed blit, and the small
// rectangle helpers.
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Image.h"
#include "platform/raster/Region.h"

#include <algorithm>

namespace raster {

namespace {

// Pixels [left, right) of one row, clipped to the row.
void penRun(
    std::uint32_t* row, std::int32_t rowWidth, std::int32_t left, std::int32_t right, std::uint32_t pen) noexcept
{
    left = std::max(left, 0);
    right = std::min(right, rowWidth);
    if (right > left) {
        fillPixels(row + left, static_cast<std::size_t>(right - left), pen);
    }
}

} // namespace

bool TransparentBlt(Hdc destination, std::int32_t xDest, std::int32_t yDest, std::int32_t widthDest,
    std::int32_t heightDest, Hdc source, std::int32_t xSrc, std::int32_t ySrc, std::int32_t widthSrc,
    std::int32_t heightSrc, std::uint32_t transparentColour)
{
    DeviceContext* to = DeviceContext::find(destination);
    DeviceContext* from = DeviceContext::find(source);
    if (!to || !from || widthDest != widthSrc || heightDest != heightSrc || widthSrc < 0 || heightSrc < 0) {
        return false;
    }
    const Image& sourceImage = from->image();
    if (xSrc < 0 || ySrc < 0 || std::int64_t{xSrc} + widthSrc > sourceImage.width() ||
        std::int64_t{ySrc} + heightSrc > sourceImage.height()) {
        return false;
    }
    // A copy keeps an overlapping blit within one image from reading its own output.
    const Image* pixels = &sourceImage;
    Image copy;
    if (pixels == &to->image()) {
        copy = *pixels;
        pixels = &copy;
    }
    const std::uint32_t key = 0x00FFFFFFu & toPixel(Colour(transparentColour));
    Image& target = to->image();
    for (std::int64_t j = 0; j < heightSrc; ++j) {
        const std::int64_t y = std::int64_t{yDest} + j;
        if (y < 0 || y >= target.height()) {
            continue;
        }
        const std::uint32_t* in = pixels->scanLine(static_cast<std::int32_t>(ySrc + j)) + xSrc;
        std::uint32_t* out = target.scanLine(static_cast<std::int32_t>(y));
        for (std::int64_t i = 0; i < widthSrc; ++i) {
            const std::int64_t x = std::int64_t{xDest} + i;
            if (x >= 0 && x < target.width() && (in[i] & 0x00FFFFFFu) != key) {
                out[x] = in[i];
            }
        }
    }
    return true;
}

bool RoundRect(Hdc hdc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
    std::int32_t width, std::int32_t height)
{
    DeviceContext* dc = DeviceContext::find(hdc);
    if (!dc) {
        return false;
    }
    Image& image = dc->image();
    const Region shape = Region::roundRect(left, top, right, bottom, width, height);
    const Rect rows = shape.bounds().intersected(image.bounds());
    const std::uint32_t pen = toPixel(dc->penColour().rgbOnly());
    const Rect whole = shape.bounds();
    // Rows this far from both edges, and their neighbours, are not rounded:
    // their outline is the first and the last pixel.
    const std::int64_t straight = std::int64_t{shape.ellipseHeight()} / 2 + 1;
    const bool hollow = whole.width() > 2;
    for (std::int32_t y = rows.top; y < rows.bottom; ++y) {
        std::uint32_t* row = image.scanLine(y);
        if (hollow && std::int64_t{y} - whole.top >= straight && std::int64_t{whole.bottom} - 1 - y >= straight) {
            penRun(row, image.width(), whole.left, whole.left + 1, pen);
            penRun(row, image.width(), whole.right - 1, whole.right, pen);
            continue;
        }
        const Region::Span above = shape.span(std::int64_t{y} - 1);
        const Region::Span here = shape.span(y);
        const Region::Span below = shape.span(std::int64_t{y} + 1);
        // Interior: neither at the ends of its own row nor next to a pixel
        // outside the shape above or below. The rows nest, so it is one run.
        const std::int32_t innerLeft = std::max({here.left + 1, above.left, below.left});
        const std::int32_t innerRight = std::min({here.right - 1, above.right, below.right});
        if (above.isEmpty() || below.isEmpty() || innerLeft >= innerRight) {
            penRun(row, image.width(), here.left, here.right, pen);
        } else {
            penRun(row, image.width(), here.left, innerLeft, pen);
            penRun(row, image.width(), innerRight, here.right, pen);
        }
    }
    return true;
}

bool SetRect(Rect& rect, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) noexcept
{
    rect = {left, top, right, bottom};
    return true;
}

Rect deviceBounds(Hdc hdc) noexcept
{
    const DeviceContext* dc = DeviceContext::find(hdc);
    return dc ? dc->image().bounds() : Rect{};
}

} // namespace raster
