#pragma once

#include "platform/text/Lines.h"

#include <string>
#include <string_view>
#include <vector>

// What the text tests share on every backend: UTF-16 text for messages, and
// a caption's lines.
namespace test_support {

// UTF-16 to UTF-8 for messages; half a surrogate pair becomes U+FFFD.
inline std::string utf8(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | c >> 6);
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | c >> 12);
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | c >> 18);
            bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// The lines of a text as text::forEachLine ends them (CR LF, LF, CR).
inline std::vector<std::u16string_view> linesOf(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    text::forEachLine(text, [&lines](std::u16string_view line) { lines.push_back(line); });
    return lines;
}

// The shipped font (assets/fonts/vokFont.ttf, face Pelmora) for this process
// alone: through the Qt backend's font resource on Linux, AddFontResourceExW
// with FR_PRIVATE on Windows. False when it is refused.
bool addShippedFont();

} // namespace test_support
