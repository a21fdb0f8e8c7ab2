#pragma once

#include <cstdint>

namespace raster {

// Stored designs measure in twips; surfaces measure in pixels at 96 dpi.
inline constexpr std::int32_t TwipsPerPixel = 15;

constexpr float twipsToPixels(std::int32_t twips) noexcept
{
    return static_cast<float>(twips) / static_cast<float>(TwipsPerPixel);
}

constexpr std::int32_t pixelsToTwips(std::int32_t pixels) noexcept { return pixels * TwipsPerPixel; }

} // namespace raster
