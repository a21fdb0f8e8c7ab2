#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace text {

// 8-bit coverage, 0 (uncovered) to 255 (covered), rows `stride` bytes apart.
// Rows are padded to a multiple of 4 bytes, so that toolkits that want
// 32-bit aligned rows can wrap the bits without copying them; the padding is
// always 0 and never part of a comparison.
class CoverageImage {
public:
    CoverageImage() = default;
    // width x height, every pixel uncovered; both clamped at 0.
    CoverageImage(std::int32_t width, std::int32_t height)
        : m_width(width > 0 && height > 0 ? width : 0)
        , m_height(width > 0 && height > 0 ? height : 0)
        , m_stride((static_cast<std::ptrdiff_t>(m_width) + 3) / 4 * 4)
        , m_bits(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_height), 0)
    {
    }

    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    std::ptrdiff_t stride() const { return m_stride; }
    bool isEmpty() const { return m_width == 0; }
    const std::uint8_t* bits() const { return m_bits.data(); }
    std::uint8_t* bits() { return m_bits.data(); }
    const std::uint8_t* row(std::int32_t y) const { return m_bits.data() + y * m_stride; }
    std::uint8_t* row(std::int32_t y) { return m_bits.data() + y * m_stride; }
    // Pixel (x, y); 0 outside the image.
    std::uint8_t at(std::int32_t x, std::int32_t y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height ? row(y)[x] : 0;
    }

    // Equal sizes and equal pixels.
    friend bool operator==(const CoverageImage& a, const CoverageImage& b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_bits == b.m_bits;
    }

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::ptrdiff_t m_stride = 0;
    std::vector<std::uint8_t> m_bits;
};

} // namespace text
