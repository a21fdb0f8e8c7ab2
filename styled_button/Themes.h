#pragma once

#include "styled_button/ThemeLayers.h"

#include <cstdint>

namespace styled_button {

// The layers of a Theme code, looked up in the order 2, 1, 3; nullptr for
// any other code.
const ThemeLayers* FindTheme(std::int32_t Theme) noexcept;

} // namespace styled_button
