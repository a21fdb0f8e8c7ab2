/*
 * Checks the pixel count once, at construction, so that rendering can index without checks, and
 * flattens the pixels onto one background colour without reading what the target held.
 */
#include "platform/raster/Picture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace raster {

Picture::Picture(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> argb)
    : m_width(width)
    , m_height(height)
    , m_argb(std::move(argb))
{
    // Tests m_argb, as argb has been moved from. Signs go first: -1 x -1 would wrap to 1 and match
    // a single pixel.
    if (width < 0 || height < 0 || m_argb.size() != std::size_t(width) * std::size_t(height)) {
        throw std::invalid_argument("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels given " + std::to_string(m_argb.size()) + " pixel values");
    }
}

void Picture::renderOver(Image& target, Colour background) const noexcept
{
    // Target pixels beyond the picture's size keep their content.
    const std::int32_t width = std::min(m_width, target.width());
    const std::int32_t height = std::min(m_height, target.height());
    const std::uint32_t back = toPixel(background);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint32_t* out = target.scanLine(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t source = argb(x, y);
            const std::uint32_t alpha = source >> 24;
            if (alpha == 255) {
                // The top byte is already 0xFF, as target pixels need.
                out[x] = source;
            } else if (alpha == 0) {
                out[x] = back;
            } else {
                std::uint32_t blended = 0xFF000000u;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const std::uint32_t front = (source >> shift) & 0xFFu;
                    const std::uint32_t behind = (back >> shift) & 0xFFu;
                    // Adding 127 rounds to nearest: front 100, behind 0, alpha 130 gives 13127 /
                    // 255 = 51, not 50.
                    blended |= ((front * alpha + behind * (255 - alpha) + 127) / 255) << shift;
                }
                out[x] = blended;
            }
        }
    }
}

} // namespace raster
