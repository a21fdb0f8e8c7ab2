#pragma once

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

} // namespace runtime::utf8
