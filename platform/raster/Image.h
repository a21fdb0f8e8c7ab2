#pragma once

#include "platform/raster/Colour.h"
#include "platform/raster/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace raster {

// Pixels in memory are 32-bit words 0xFFRRGGBB: blue, green, red, 0xFF in byte
// order, rows top-down without padding. That is the layout of a top-down
// 32-bit DIB, and a toolkit can wrap the memory as an opaque RGB32 image and
// draw into it in place.
constexpr std::uint32_t toPixel(Colour colour) noexcept
{
    return 0xFF000000u | (std::uint32_t{colour.red()} << 16) | (std::uint32_t{colour.green()} << 8) | colour.blue();
}

constexpr Colour fromPixel(std::uint32_t pixel) noexcept
{
    return rgb(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
        static_cast<std::uint8_t>(pixel));
}

// fillPixels for runs longer than a few pixels.
void fillLongRun(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel) noexcept;

// Sets `count` pixel words to `pixel`, as fast as memset where it can.
// Inline, because a call into the C library costs more than a few stores:
// gradient strips and outline runs are often only a handful of pixels wide.
inline void fillPixels(std::uint32_t* pixels, std::size_t count, std::uint32_t pixel) noexcept
{
    if (count > 16) {
        fillLongRun(pixels, count, pixel);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = pixel;
    }
}

// A persistent in-memory image. Everything a surface draws lands here; a host
// shows it on screen as it likes.
class Image {
public:
    Image() = default;
    // Throws std::invalid_argument for a negative or absurd size.
    Image(std::int32_t width, std::int32_t height, Colour fill = Black);

    std::int32_t width() const noexcept { return m_width; }
    std::int32_t height() const noexcept { return m_height; }
    Rect bounds() const noexcept { return {0, 0, m_width, m_height}; }
    bool contains(std::int64_t x, std::int64_t y) const noexcept { return bounds().contains(x, y); }

    // Precondition: contains(x, y).
    Colour pixel(std::int32_t x, std::int32_t y) const noexcept { return fromPixel(scanLine(y)[x]); }
    // Writes outside the image are dropped.
    void setPixel(std::int64_t x, std::int64_t y, Colour colour) noexcept;

    void fill(Colour colour) noexcept;
    // Fills the part of `area` that lies on the image.
    void fillRect(Rect area, Colour colour) noexcept;

    // New size, every pixel set to `fill`; the old content is gone.
    void resize(std::int32_t width, std::int32_t height, Colour fill);

    std::uint32_t* scanLine(std::int32_t y) noexcept { return m_pixels.data() + std::size_t(y) * std::size_t(m_width); }
    const std::uint32_t* scanLine(std::int32_t y) const noexcept
    {
        return m_pixels.data() + std::size_t(y) * std::size_t(m_width);
    }
    std::uint32_t* bits() noexcept { return m_pixels.data(); }
    const std::uint32_t* bits() const noexcept { return m_pixels.data(); }

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace raster
