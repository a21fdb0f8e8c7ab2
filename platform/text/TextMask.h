#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

namespace forms {

// A caption's coverage in one font: an 8-bit alpha image, the first line's
// top at row 0 and its left at column 0, one line per line break.
//
// Each glyph is rasterised only once per font and then copied: Qt draws
// glyphs of 64 px and more from their outlines on every paint, and the
// overlay's are 64 and 200 px. A glyph's pixel is the most coverage any glyph
// gives it, so a mask is the same whatever order its glyphs are copied in.
//
// Where the text engine can be shown to shape each character on its own (no
// substitution or positioning rule of the font can start at any of the line's
// glyphs, no bidirectional reordering, one font), a line is placed from each
// character's cached glyph and advance, summed as the engine sums them;
// otherwise the line is laid out as a whole by Qt (shaping, fallback fonts).
// A new caption is drawn from the mask it replaces by redrawing only the
// glyph cells whose glyph or pen position changed.
//
// Labels that show the same text in the same font, such as the coloured
// copies under an outlined text, share one mask: the last few that labels
// still show are kept.
class TextMask {
public:
    static constexpr int Kept = 8;

    // A glyph's ink lies within a few ems of its origin. One that reaches
    // further comes from a damaged font file: the font engine fails to render
    // it and then reads a bitmap it never made, so such a glyph is never
    // rendered (it is left out, with one warning).
    static constexpr qreal MaxInkEms = 8;
    // The font engine's rasteriser keeps the cells of one pixel row in a
    // fixed pool of some 680; a row of a wider glyph can overflow it, and the
    // engine then reads the bitmap it failed to make, as above. Glyphs wider
    // than this are filled from their outlines instead, which no width upsets.
    static constexpr int MaxRasterWidth = 256;
    // The widest and tallest mask: far beyond any window, and 16 MiB at most.
    static constexpr int MaxSide = 4096;
    static bool isPlausibleGlyph(const QRectF& bounds, qreal pixelSize);

    static std::shared_ptr<const QImage> render(const QString& caption, const QFont& font);

    struct Change {
        std::shared_ptr<const QImage> mask;
        // The smallest rectangle holding every pixel whose coverage differs
        // from the mask replaced; pixels outside a mask count as uncovered.
        QRect changed;
    };
    // The mask of caption, and how it differs from before (any mask).
    static Change change(const std::shared_ptr<const QImage>& before, const QString& caption, const QFont& font);

    // Every line laid out as a whole by the text engine, nothing kept: what
    // the per-character placement must always equal.
    static QImage laidOutWhole(const QString& caption, const QFont& font);

    // Whether a line (no line break) is placed character by character.
    static bool placesByCharacter(const QString& line, const QFont& font);

    // Drops every kept mask and glyph: glyphs are known by their font's
    // family, style and size, so a font replaced under the same name (as a
    // fuzzer does with every input) must not meet the old one's glyphs.
    static void forget();
};

} // namespace forms
