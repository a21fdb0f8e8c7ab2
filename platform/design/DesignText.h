#pragma once

#include "platform/design/DesignNode.h"
#include "platform/design/DesignValue.h"

#include <QString>

#include <cstdint>

// Stored designs written back as text that DesignReader reads to the same
// blocks and values, and the values a writer puts into them.
namespace forms {

DesignValue textValue(const QString& text);
// hex: written as 0x followed by eight digits, the way colours are stored.
DesignValue integerValue(std::int64_t value, bool hex = false);
DesignValue fractionValue(double value);
DesignValue booleanValue(bool value);

// One "Begin Kind Name ... End" block with its values and nested blocks,
// indented by four blanks a level, each line ending in "\n".
QString designText(const DesignNode& block, int depth = 0);

} // namespace forms
