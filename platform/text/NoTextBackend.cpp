#include "platform/text/TextPainter.h"

#include <stdexcept>

// The text calls of a build that has no glyph renderer yet (the Windows
// build): font values and their pixel sizes work, and every call that would
// need glyphs throws, as the toolkit's calls do before the application object
// exists, so that text fails loudly instead of drawing nothing.
namespace text {

namespace {

[[noreturn]] void noBackend()
{
    throw std::runtime_error("Text cannot be drawn or measured: this build has no text backend");
}

} // namespace

TextExtent measureText(const Font&, std::u16string_view) { noBackend(); }

void drawText(raster::Image&, const Font&, std::int32_t, std::int32_t, raster::Colour, std::u16string_view)
{
    noBackend();
}

std::vector<std::u16string> fontFamilies(const Font&) { noBackend(); }

} // namespace text
