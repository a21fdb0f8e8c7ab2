/*
 * Forwards the free text calls to one painter shared by the whole program. Each call looks the
 * painter up afresh, so a swap takes effect at the next call.
 */
#include "platform/text/TextPainter.h"

#include <stdexcept>

namespace text {

namespace {

// Returns the pointer by reference so that setCaptionPainter can assign through it; it is null
// until the first installation.
CaptionPainter*& installed()
{
    static CaptionPainter* painter = nullptr;
    return painter;
}

CaptionPainter& painter()
{
    if (!installed())
        throw std::runtime_error("Text cannot be drawn or measured: the program installed no caption painter");
    return *installed();
}

} // namespace

CaptionPainter* setCaptionPainter(CaptionPainter* painter)
{
    CaptionPainter* before = installed();
    installed() = painter;
    return before;
}

TextExtent measureText(const Font& font, std::u16string_view text) { return painter().measure(font, text); }

void drawText(raster::Image& image, const Font& font, std::int32_t x, std::int32_t y, raster::Colour colour,
    std::u16string_view text)
{
    painter().draw(image, font, x, y, colour, text);
}

std::vector<std::u16string> fontFamilies(const Font& font) { return painter().families(font); }

} // namespace text
