#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

namespace forms {

// A caption's coverage in one font: an 8-bit alpha image, the first line's
// top at row 0 and its left at column 0, one line per line break.
//
// Text is laid out by Qt (shaping, fallback fonts) but each glyph is
// rasterised only once per font and then copied: Qt draws glyphs of 64 px and
// more from their outlines on every paint, and the overlay's are 64 and 200 px.
// Labels that show the same text in the same font, such as the coloured
// copies under an outlined text, share one mask: the last few are kept.
class TextMask {
public:
    static constexpr int Kept = 8;

    static std::shared_ptr<const QImage> render(const QString& caption, const QFont& font);

    // The smallest rectangle holding every pixel whose coverage differs
    // between two masks; pixels outside a mask count as uncovered.
    static QRect difference(const QImage& before, const QImage& after);
};

} // namespace forms
