/*
 * Holds two signed 32-bit coordinates, zero by default, compared member by member.
 */
#pragma once

#include <cstdint>

namespace raster {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(Point, Point) noexcept = default;
};

} // namespace raster
