#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

namespace forms {

// A caption's coverage in one font: an 8-bit alpha image, the first line's
// top at row 0 and its left at column 0, one line per line break. Labels that
// show the same text in the same font, such as the coloured copies under an
// outlined text, share one rendering: the last few are kept.
class TextMask {
public:
    static std::shared_ptr<const QImage> render(const QString &caption, const QFont &font);

    static constexpr int Kept = 8;
};

} // namespace forms
