#pragma once

#include "platform/raster/HandleTable.h"
#include "platform/raster/Image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace styled_button {

// Four-colour blocks as the redraw paints them, worked out once. A block's
// pixels depend only on its size and corner colours, and a button paints the
// same few blocks on every redraw, so the arithmetic of DrawGradientFourColour
// is done the first time and its result copied after that. The pixels are
// the very ones DrawGradientFourColour gives, since it is what makes them.
class FourColourBlockCache {
public:
    // Paints as DrawGradientFourColour(hdc, left, top, width, height, ...)
    // would, including its errors. Blocks that do not lie wholly on the device
    // context's image are left to DrawGradientFourColour itself.
    void paint(raster::Hdc hdc, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
        std::int32_t topLeft, std::int32_t topRight, std::int32_t bottomLeft, std::int32_t bottomRight);

    std::size_t size() const noexcept { return m_blocks.size(); }

private:
    struct Block {
        std::int32_t width;
        std::int32_t height;
        std::array<std::int32_t, 4> corners;
        raster::Image pixels;
    };

    // More than the sixteen blocks of the busiest theme; the oldest goes first.
    static constexpr std::size_t Capacity = 24;

    const Block& blockFor(std::int32_t width, std::int32_t height, const std::array<std::int32_t, 4>& corners);

    std::vector<Block> m_blocks;
    std::size_t m_oldest = 0;
};

} // namespace styled_button
