#pragma once

#include <QColor>
#include <cstdint>

namespace forms {

// A colour value as stored designs and handlers give it: 0x00BBGGRR, red in
// the low byte. Values with the high bit set name system colours.
struct Colour {
    std::uint32_t value = 0;

    static constexpr Colour rgb(int red, int green, int blue)
    {
        return Colour{static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8
                      | static_cast<std::uint32_t>(blue) << 16};
    }

    constexpr bool isSystemColour() const { return (value & 0x80000000u) != 0; }
    constexpr int red() const { return static_cast<int>(value & 0xFF); }
    constexpr int green() const { return static_cast<int>(value >> 8 & 0xFF); }
    constexpr int blue() const { return static_cast<int>(value >> 16 & 0xFF); }

    // Opaque 0xAARRGGBB as Qt's images hold it. System colours resolve to the
    // few that forms use by default; the rest fall back to the window colour.
    QRgb toQRgb() const;

    friend constexpr bool operator==(Colour, Colour) = default;
};

} // namespace forms
