#pragma once

#include "platform/raster/Rect.h"
#include "platform/text/CoverageImage.h"
#include "platform/text/Font.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What only a font engine can do for the text masks (TextMask) and word wrap
// (wrapText): resolve a font to its faces, shape a line, render a glyph. All
// the caching, placement and rules around it are the core's. Coordinates are
// device pixels, y down; a glyph's origin is on its baseline.
namespace text {

// A glyph's ink box from its origin; empty when the glyph has no ink (a space).
struct GlyphBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool isEmpty() const { return !(right > left && bottom > top); }
    // The whole pixels the ink touches: the box rounded outwards.
    raster::Rect cell() const
    {
        return {static_cast<std::int32_t>(std::floor(left)), static_cast<std::int32_t>(std::floor(top)),
            static_cast<std::int32_t>(std::ceil(right)), static_cast<std::int32_t>(std::ceil(bottom))};
    }
};

// One face of a font at one pixel size, as the engine draws it.
class Face {
public:
    virtual ~Face() = default;
    // Faces with equal keys draw equal glyphs: the key names the family,
    // style, pixel size, weight and slant.
    virtual const std::string& key() const = 0;
    // For messages.
    virtual std::string familyName() const = 0;
    virtual double pixelSize() const = 0;
    // The face's own glyph for each UTF-16 code unit's character, by its
    // character map alone, without shaping; 0 where it has none.
    virtual std::vector<std::uint32_t> glyphIndexes(std::u16string_view text) const = 0;
    virtual GlyphBox boundingBox(std::uint32_t glyph) const = 0;
    // The glyph's coverage in the whole-pixel box `cell` (from its origin):
    // the ink box rounded outwards. Only asked for plausible glyphs (see
    // TextMask::isPlausibleGlyph).
    virtual CoverageImage coverage(std::uint32_t glyph, raster::Rect cell) const = 0;
    // A table of the font file by its tag ("GSUB", "GPOS", "kern", ...);
    // empty when the face has none.
    virtual std::vector<std::uint8_t> table(std::string_view tag) const = 0;
};

struct PositionedGlyph {
    std::uint32_t glyph = 0;
    double x = 0; // origin, from the line's left
    double y = 0; // origin, from the line's top
};

struct GlyphRun {
    std::shared_ptr<const Face> face;
    std::vector<PositionedGlyph> glyphs;
};

// A line as the engine lays it out: every glyph in visual order by runs of
// one face each, the line's own ascent (the largest of its faces') and its
// natural width, trailing blanks included.
struct LaidOutLine {
    std::vector<GlyphRun> runs;
    double ascent = 0;
    double width = 0;
};

// The metrics of the font's first face.
struct LineMetrics {
    double ascent = 0;
    double lineSpacing = 0; // from one line's top to the next's
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    // Fonts are resolved to faces as the buttons' captions are (the same face
    // mapping, fallback faces and pixel size, pixelSize(font, scale)).
    virtual LineMetrics lineMetrics(const Font& font, double scale) = 0;
    // One line (no line break) shaped as a whole, unwrapped: substitutions,
    // positioning, bidirectional reordering and fallback faces. nullopt when
    // the engine makes no line of it.
    virtual std::optional<LaidOutLine> layOutLine(std::u16string_view line, const Font& font, double scale) = 0;
    // The natural width of a text in one line, in pixels, as layOutLine
    // would lay it out, trailing blanks included.
    virtual double textWidth(std::u16string_view text, const Font& font, double scale) = 0;
    // Changes whenever the faces a font resolves to may have changed (a font
    // installed or removed): answers kept from before may then be wrong.
    virtual std::uint64_t generation() const = 0;
    // Tells the user of a fault in a font that the texts work around.
    virtual void warn(const std::string& message) = 0;
};

// The source the text masks and word wrap use, for the whole process. The
// program installs one before the first text is drawn; nullptr uninstalls.
// Installing another source drops everything kept from the one before.
void setGlyphSource(GlyphSource* source);
// The installed source; throws std::runtime_error when none is.
GlyphSource& glyphSource();
// Installs a source for its own lifetime, then puts back the one installed
// before it.
class InstalledGlyphSource {
public:
    explicit InstalledGlyphSource(GlyphSource& source);
    ~InstalledGlyphSource();
    InstalledGlyphSource(const InstalledGlyphSource&) = delete;
    InstalledGlyphSource& operator=(const InstalledGlyphSource&) = delete;

private:
    GlyphSource* m_previous;
};
// Counts the installations, so that answers kept from one source are never
// taken for another's, even one made at the same address.
std::uint64_t glyphSourceInstallation();

} // namespace text
