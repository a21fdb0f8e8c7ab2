#pragma once

#include "platform/raster/Colour.h"
#include "platform/raster/Image.h"

#include <cstdint>
#include <vector>

namespace raster {

// A picture as loaded from a file (a bitmap, an icon): straight, not
// premultiplied, 0xAARRGGBB pixels, rows top-down. Alpha 0 marks the parts
// without a colour of their own, such as the transparent area of an icon.
// Pictures are immutable and shared by reference (std::shared_ptr<const Picture>);
// an empty reference is the empty picture.
class Picture {
public:
    // Throws std::invalid_argument when the pixel count does not match the size.
    Picture(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> argb);

    std::int32_t width() const noexcept { return m_width; }
    std::int32_t height() const noexcept { return m_height; }
    std::uint32_t argb(std::int32_t x, std::int32_t y) const noexcept
    {
        return m_argb[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    }

    // Draws the picture with its top-left corner at (0, 0) of `target` over
    // `background`: alpha 255 gives the picture's colour, alpha 0 the
    // background, and anything between the blend
    // (colour * a + background * (255 - a) + 127) / 255 per channel.
    void renderOver(Image& target, Colour background) const noexcept;

private:
    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<std::uint32_t> m_argb;
};

} // namespace raster
