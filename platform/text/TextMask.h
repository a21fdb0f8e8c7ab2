#pragma once

// Interim: replaced by the text masks' own core.
#include "platform/raster/Rect.h"
#include "platform/text/Font.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace text {

class CoverageImage {
public:
    CoverageImage() = default;
    CoverageImage(std::int32_t width, std::int32_t height, std::ptrdiff_t stride, std::vector<std::uint8_t> bits)
        : m_width(width)
        , m_height(height)
        , m_stride(stride)
        , m_bits(std::move(bits))
    {
    }
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    std::ptrdiff_t stride() const { return m_stride; }
    const std::uint8_t* bits() const { return m_bits.data(); }

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::ptrdiff_t m_stride = 0;
    std::vector<std::uint8_t> m_bits;
};

struct TextMask {
    static std::shared_ptr<const CoverageImage> render(std::u16string_view caption, const Font& font, double scale);
    struct Change {
        std::shared_ptr<const CoverageImage> mask;
        raster::Rect changed;
    };
    static Change change(const std::shared_ptr<const CoverageImage>& before, std::u16string_view caption,
        const Font& font, double scale);
};

} // namespace text
