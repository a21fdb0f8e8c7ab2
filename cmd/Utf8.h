#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cmd {

// Offset of the first byte that is not part of well-formed UTF-8, if any.
std::optional<std::size_t> findInvalidUtf8(std::string_view text);

// Appends the UTF-8 form of a Unicode scalar value.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace cmd
