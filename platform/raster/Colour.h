#pragma once

#include <cstdint>

namespace raster {

// A colour value as the forms runtime stores it: 32 bits laid out 0x00BBGGRR,
// red in the low byte. A value with the high bit set names a system colour;
// drawing code here never translates one and uses only its low three bytes.
class Colour {
public:
    constexpr Colour() noexcept = default;
    constexpr explicit Colour(std::uint32_t value) noexcept
        : m_value(value)
    {
    }

    constexpr std::uint32_t value() const noexcept { return m_value; }
    constexpr std::uint8_t red() const noexcept { return static_cast<std::uint8_t>(m_value & 0xFFu); }
    constexpr std::uint8_t green() const noexcept { return static_cast<std::uint8_t>((m_value >> 8) & 0xFFu); }
    constexpr std::uint8_t blue() const noexcept { return static_cast<std::uint8_t>((m_value >> 16) & 0xFFu); }
    constexpr bool isSystemColour() const noexcept { return (m_value & 0x80000000u) != 0; }
    // The low three bytes: what every drawing operation here actually paints.
    constexpr Colour rgbOnly() const noexcept { return Colour(m_value & 0x00FFFFFFu); }

    friend constexpr bool operator==(Colour, Colour) noexcept = default;

private:
    std::uint32_t m_value = 0;
};

// r + 256 * g + 65536 * b.
constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) noexcept
{
    return Colour(
        static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16));
}

inline constexpr Colour Black = rgb(0, 0, 0);
inline constexpr Colour White = rgb(255, 255, 255);

} // namespace raster
