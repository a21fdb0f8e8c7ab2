#pragma once

#include "platform/text/Font.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// Breaks each line of a text that is wider than width pixels in font at
// scale where the text allows a break: after blanks, between Chinese (and
// Japanese) characters but never before closing or after opening
// punctuation, or anywhere (between characters, never inside a surrogate pair
// or before a combining mark) in a word that is wider than width on its own.
// A line fits when its width without its trailing blanks is at most width;
// blanks at a break stay at the end of the line they follow, where they hang
// past the width. Returns the text with a line feed at every break; existing
// line breaks (CR LF, LF, CR) become line feeds. A width of 0 or less breaks
// nothing. Widths come from the installed GlyphSource (std::runtime_error
// without one).
std::u16string wrapText(std::u16string_view text, const Font& font, double scale, std::int32_t width);

} // namespace text
