#pragma once

// Interim: replaced by the text masks' own core.
#include "platform/text/Font.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

std::u16string wrapText(std::u16string_view text, const Font& font, double scale, std::int32_t width);

} // namespace text
