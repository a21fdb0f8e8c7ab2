#pragma once

#include "platform/text/TextPainter.h"

namespace text {

// The buttons' captions on GDI: the grey coverage of a glyph source of its
// own, blended over the pixels in stored values with the Qt painter's
// rounding.
class GdiCaptionPainter final : public CaptionPainter {
public:
    TextExtent measure(const Font& font, std::u16string_view text) override;
    void draw(raster::Image& image, const Font& font, std::int32_t x, std::int32_t y, raster::Colour colour,
        std::u16string_view text) override;
    std::vector<std::u16string> families(const Font& font) override;
};

} // namespace text
