/*
 * Paints four-colour blocks by copying rows from a small store of finished ones. A block that is
 * not stored yet is drawn once into an image of its own and kept; one that does not fit on the
 * target image is drawn directly.
 */
#include "styled_button/FourColourBlockCache.h"

#include "platform/raster/DeviceContext.h"
#include "styled_button/FourColourGradient.h"

#include <cstring>

namespace styled_button {

// The returned reference holds only until the next call, which may grow the vector or overwrite
// the entry. If drawing throws, the store is left as it was.
const FourColourBlockCache::Block& FourColourBlockCache::blockFor(
    std::int32_t width, std::int32_t height, const std::array<std::int32_t, 4>& corners)
{
    for (const Block& block : m_blocks) {
        if (block.width == width && block.height == height && block.corners == corners) {
            return block;
        }
    }
    raster::Image pixels(width, height);
    {
        raster::DeviceContext scratch(pixels);
        const std::int32_t origin = 0;
        DrawGradientFourColour(
            scratch.handle(), origin, origin, width, height, corners[0], corners[1], corners[2], corners[3]);
    }
    Block block{width, height, corners, std::move(pixels)};
    if (m_blocks.size() < Capacity) {
        m_blocks.push_back(std::move(block));
        return m_blocks.back();
    }
    // Blocks are replaced in the order they were stored, however often they are used: the 25th
    // distinct block takes index 0, the 26th index 1, and after index 23 it starts again at 0.
    Block& replaced = m_blocks[m_oldest];
    replaced = std::move(block);
    m_oldest = (m_oldest + 1) % Capacity;
    return replaced;
}

void FourColourBlockCache::paint(raster::Hdc hdc, std::int32_t left, std::int32_t top, std::int32_t width,
    std::int32_t height, std::int32_t topLeft, std::int32_t topRight, std::int32_t bottomLeft, std::int32_t bottomRight)
{
    raster::DeviceContext* dc = raster::DeviceContext::find(hdc);
    // The sums are made in 64 bits so that a large left or top cannot overflow and pass the test.
    // Sizes below 1 fail it too, which leaves their errors to DrawGradientFourColour.
    const bool onImage = dc && width >= 1 && height >= 1 && std::int64_t{left} >= 0 && std::int64_t{top} >= 0 &&
        std::int64_t{left} + width <= dc->image().width() && std::int64_t{top} + height <= dc->image().height();
    if (!onImage) {
        DrawGradientFourColour(hdc, left, top, width, height, topLeft, topRight, bottomLeft, bottomRight);
        return;
    }
    const Block& block = blockFor(width, height, {topLeft, topRight, bottomLeft, bottomRight});
    raster::Image& image = dc->image();
    for (std::int32_t row = 0; row < height; ++row) {
        std::memcpy(
            image.scanLine(top + row) + left, block.pixels.scanLine(row), std::size_t(width) * sizeof(std::uint32_t));
    }
}

} // namespace styled_button
