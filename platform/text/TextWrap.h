#pragma once

#include <QFont>
#include <QString>

namespace forms {

// Breaks each line of a text that is wider than width pixels in font where
// the text allows a break: after blanks and between Chinese characters, or
// anywhere in a word that is wider than width on its own. Returns the text
// with a line feed at every break; blanks at a break stay at the end of the
// line they follow, where they hang past the width. Existing line breaks (CR
// LF, LF, CR) become line feeds.
QString wrapText(const QString& text, const QFont& font, int width);

} // namespace forms
