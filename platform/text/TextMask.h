#pragma once

#include "platform/raster/Rect.h"
#include "platform/text/CoverageImage.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphSource.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace text {

// A caption's coverage in one font at one scale (device pixels per 96-dpi
// pixel): an 8-bit image, the first line's top at row 0 and its left at
// column 0, one line per line break. Glyphs come from the installed
// GlyphSource; every call throws std::runtime_error when none is installed,
// and std::invalid_argument for a font size pixelSize refuses.
//
// Each glyph is rasterised only once per face and then copied: engines draw
// large glyphs from their outlines on every paint, and the overlay's are 64
// and 200 px. A glyph's pixel is the most coverage any glyph gives it, so a
// mask is the same whatever order its glyphs are copied in.
//
// Where the text engine can be shown to shape each character on its own (no
// substitution or positioning rule of the font can start at any of the line's
// glyphs, no bidirectional reordering, one face), a line is placed from each
// character's cached glyph and advance, summed as the engine sums them in
// 1/64 pixel; otherwise the line is laid out as a whole by the source
// (shaping, fallback faces). A new caption is drawn from the mask it
// replaces by redrawing only the glyph cells whose glyph or pen position
// changed.
//
// Labels that show the same text in the same font, such as the coloured
// copies under an outlined text, share one mask: the last few that labels
// still show are kept.
struct TextMask {
    static constexpr int Kept = 8;

    // A glyph's ink lies within a few ems of its origin. One that reaches
    // further comes from a damaged font file: a font engine fails to render
    // it and then reads a bitmap it never made, so such a glyph is never
    // rendered (it is left out, with one warning through the source).
    static constexpr double MaxInkEms = 8;
    // The widest and tallest mask: far beyond any window, and 16 MiB at most.
    static constexpr int MaxSide = 4096;
    // Whether ink within bounds (from the glyph's origin) lies within
    // MaxInkEms of the origin at this pixel size (at least 1).
    static bool isPlausibleGlyph(const GlyphBox& bounds, double pixelSize);

    static std::shared_ptr<const CoverageImage> render(std::u16string_view caption, const Font& font, double scale);

    struct Change {
        std::shared_ptr<const CoverageImage> mask;
        // The smallest rectangle holding every pixel whose coverage differs
        // from the mask replaced; pixels outside a mask count as uncovered.
        // Empty (all 0) when none differs.
        raster::Rect changed;
    };
    // The mask of caption, and how it differs from before (any mask, not null).
    static Change change(const std::shared_ptr<const CoverageImage>& before, std::u16string_view caption,
        const Font& font, double scale);

    // Every line laid out as a whole by the source, nothing kept: what the
    // per-character placement must always equal.
    static CoverageImage laidOutWhole(std::u16string_view caption, const Font& font, double scale);

    // Whether a line (no line break) is placed character by character.
    static bool placesByCharacter(std::u16string_view line, const Font& font, double scale);

    // Drops every kept mask and glyph: glyphs are known by their face's
    // family, style and size, so a font replaced under the same name (as a
    // fuzzer does with every input) must not meet the old one's glyphs.
    static void forget();
};

} // namespace text
