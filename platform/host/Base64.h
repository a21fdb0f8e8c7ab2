#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace forms::host {

// Base64 of RFC 4648 (A-Z a-z 0-9 + /), padded with '=' to whole groups of four.
std::string toBase64(std::string_view bytes);
// Back from base64; the padding may be left out. Nothing for any other
// character, a '=' before the end, or a last group of a single character.
std::optional<std::string> fromBase64(std::string_view text);

} // namespace forms::host
