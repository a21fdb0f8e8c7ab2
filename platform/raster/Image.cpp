#include "platform/raster/Image.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>

namespace raster {

namespace {

// 2^28 pixels (1 GiB) is far beyond any surface these programs make; a larger
// request is a bug upstream and must not turn into an allocation storm.
constexpr std::int64_t MaxPixels = std::int64_t{1} << 28;

void checkSize(std::int32_t width, std::int32_t height)
{
    if (width < 0 || height < 0 || std::int64_t{width} * height > MaxPixels) {
        throw std::invalid_argument(
            "Image size " + std::to_string(width) + " x " + std::to_string(height) + " is negative or too large");
    }
}

} // namespace

void fillLongRun(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel) noexcept
{
    // Where wide characters are 32-bit words, the C library's wide memset is
    // the tuned fill for them; it only ever sees our words as bytes to write.
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(pixel), count);
    } else {
        std::fill_n(pixels, count, pixel);
    }
}

Image::Image(std::int32_t width, std::int32_t height, Colour fill) { resize(width, height, fill); }

void Image::setPixel(std::int64_t x, std::int64_t y, Colour colour) noexcept
{
    if (contains(x, y)) {
        scanLine(static_cast<std::int32_t>(y))[x] = toPixel(colour);
    }
}

void Image::fill(Colour colour) noexcept { fillPixels(m_pixels.data(), m_pixels.size(), toPixel(colour)); }

void Image::fillRect(Rect area, Colour colour) noexcept
{
    const Rect clipped = area.intersected(bounds());
    if (clipped.isEmpty()) {
        return;
    }
    const std::uint32_t pixel = toPixel(colour);
    for (std::int32_t y = clipped.top; y < clipped.bottom; ++y) {
        fillPixels(scanLine(y) + clipped.left, static_cast<std::size_t>(clipped.width()), pixel);
    }
}

void Image::resize(std::int32_t width, std::int32_t height, Colour fill)
{
    checkSize(width, height);
    m_pixels.assign(std::size_t(width) * std::size_t(height), toPixel(fill));
    m_width = width;
    m_height = height;
}

} // namespace raster
