#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8, the one encoding of text in the runtime's interfaces.
namespace runtime::utf8 {

// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF,
// no sequence cut short.
bool isValid(std::string_view bytes);

// The code points of text; each byte that does not begin a well-formed
// sequence becomes U+FFFD.
std::u32string decode(std::string_view text);

void append(std::string& text, char32_t codePoint);
std::string encode(std::u32string_view codePoints);

// UTF-16 for interfaces that take it, which may hold half of a surrogate
// pair alone. Such a half is kept in generalised UTF-8 (WTF-8): as the three
// bytes UTF-8 would give its code point, which no well-formed UTF-8 holds, so
// that fromUtf16 and toUtf16 give back any UTF-16 text exactly. Other
// malformed bytes become U+FFFD.
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);
// The half of a surrogate pair kept alone at the start of text, if any.
std::optional<char16_t> leadingSurrogate(std::string_view text);
void appendSurrogate(std::string& text, char16_t surrogate);

} // namespace runtime::utf8
