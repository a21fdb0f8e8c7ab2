#pragma once

#include "platform/design/DesignNode.h"
#include "platform/design/DesignValue.h"

#include <cstdint>
#include <string>

// Stored designs written back as text that DesignReader reads to the same
// blocks and values, and the values a writer puts into them. Texts are UTF-8.
namespace forms {

// text: UTF-8, or generalised UTF-8 (runtime::utf8::fromUtf16's).
DesignValue textValue(const std::string& text);
// hex: written as 0x followed by eight digits, the way colours are stored.
DesignValue integerValue(std::int64_t value, bool hex = false);
DesignValue fractionValue(double value);
DesignValue booleanValue(bool value);

// One "Begin Kind Name ... End" block with its values and nested blocks,
// indented by four blanks a level, each line ending in "\n".
std::string designText(const DesignNode& block, int depth = 0);

} // namespace forms
