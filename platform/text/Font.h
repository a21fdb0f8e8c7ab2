#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace text {

// A font object as the forms runtime keeps it. Controls share one object by
// reference (FontRef): changing it through one reference is seen through all.
struct Font {
    std::u16string name = u"宋体"; // face name as a stored design gives it
    float size = 9.0f; // points at 96 dpi: size * 96 / 72 pixels high
    std::int16_t weight = 400; // 1 to 1000; 400 regular, 700 bold, 0 regular
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::int16_t charset = 134; // 0 Western, 134 GB2312, ...

    friend bool operator==(const Font&, const Font&) = default;
};

using FontRef = std::shared_ptr<Font>;

inline constexpr std::int16_t AnsiCharset = 0;
inline constexpr std::int16_t Gb2312Charset = 134;

// The largest size that can be drawn: 4096 pixels at 96 dpi.
inline constexpr float MaxPoints = 3072.0f;

// The em height in device pixels: size * 96 / 72 * scale, to the nearest
// whole pixel, halves to even, at least 1. Surfaces measure in pixels at scale
// 1, so text is the same size on every screen; a form drawn at a screen's
// device pixel ratio passes that ratio as the scale. Throws
// std::invalid_argument for a size that cannot be drawn (not a number, not
// above 0, or above MaxPoints).
std::int32_t pixelSize(const Font& font, double scale = 1.0);

} // namespace text
