#pragma once

#include "platform/raster/Colour.h"

#include <cstdint>

namespace styled_button {

// The components of a colour value, taken from its low three bytes only: the
// high byte is ignored, so a system colour is not translated.
constexpr std::int32_t RedPart(raster::Colour colour) noexcept
{
    return static_cast<std::int32_t>(colour.value() & 0xFFu);
}

constexpr std::int32_t GreenPart(raster::Colour colour) noexcept
{
    return static_cast<std::int32_t>((colour.value() & 0xFF00u) / 256);
}

constexpr std::int32_t BluePart(raster::Colour colour) noexcept
{
    return static_cast<std::int32_t>((colour.value() & 0xFF0000u) / 65536);
}

} // namespace styled_button
