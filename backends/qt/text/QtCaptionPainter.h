#pragma once

#include "platform/text/TextPainter.h"

namespace text {

// The buttons' captions on Qt's font engine: drawn onto a transparent layer
// covering the text's reach and blended over the pixels in stored values, as
// the labels' coverage is. The application object must exist; without one
// every call throws std::runtime_error.
class QtCaptionPainter final : public CaptionPainter {
public:
    TextExtent measure(const Font& font, std::u16string_view text) override;
    void draw(raster::Image& image, const Font& font, std::int32_t x, std::int32_t y, raster::Colour colour,
        std::u16string_view text) override;
    std::vector<std::u16string> families(const Font& font) override;
};

} // namespace text
