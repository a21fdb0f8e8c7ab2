#pragma once

#include "platform/raster/Colour.h"
#include "platform/raster/Image.h"
#include "platform/text/Font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text on our own images, by the backend the build chose (backends/qt/text:
// Qt's font engine, whose application object must exist; without one every
// call throws std::runtime_error; backends/win32/text: GDI, which needs no
// set-up). A font that cannot be drawn throws std::invalid_argument.
//
// Lines: CR LF, LF and CR each end a line. Every line starts at the same x;
// line k sits k line heights below the first.
namespace text {

struct TextExtent {
    std::int32_t width = 0; // the widest line, in pixels
    std::int32_t height = 0; // line height times the number of lines
};

TextExtent measureText(const Font& font, std::u16string_view text);

// Draws `text` in `colour` with the top-left corner of its first line's cell
// at (x, y). Nothing behind the glyphs is filled: the pixels around and
// between them keep what the image held, and anti-aliased glyph edges blend
// with it.
void drawText(raster::Image& image, const Font& font, std::int32_t x, std::int32_t y, raster::Colour colour,
    std::u16string_view text);

// The installed faces the font is drawn with, first choice first. Face names
// of the original platform map to installed equivalents (宋体 and SimSun to a
// Song face such as AR PL UMing CN), and the list always holds a face with
// Chinese glyphs, so a caption never falls back to empty boxes. Throws
// std::runtime_error when no installed face has Chinese glyphs.
std::vector<std::u16string> fontFamilies(const Font& font);

// What a backend draws captions with: the three calls above, as it does them.
class CaptionPainter {
public:
    virtual TextExtent measure(const Font& font, std::u16string_view text) = 0;
    virtual void draw(raster::Image& image, const Font& font, std::int32_t x, std::int32_t y, raster::Colour colour,
        std::u16string_view text) = 0;
    virtual std::vector<std::u16string> families(const Font& font) = 0;

protected:
    ~CaptionPainter() = default;
};

// Installs painter for the calls above (nullptr: none); returns the one
// installed before. The painter must outlive its installation.
CaptionPainter* setCaptionPainter(CaptionPainter* painter);

// Installs a painter for its own lifetime, then puts back the one before.
class InstalledCaptionPainter {
public:
    explicit InstalledCaptionPainter(CaptionPainter& painter)
        : m_previous(setCaptionPainter(&painter))
    {
    }
    ~InstalledCaptionPainter() { setCaptionPainter(m_previous); }
    InstalledCaptionPainter(const InstalledCaptionPainter&) = delete;
    InstalledCaptionPainter& operator=(const InstalledCaptionPainter&) = delete;

private:
    CaptionPainter* m_previous;
};

} // namespace text
