#pragma once

#include "platform/control/Boolean.h"

#include <cstddef>

namespace styled_button {

// The looks a button face is painted in. Every look but Disabled is painted
// over the Normal layer.
enum class Look { Disabled, Normal, Hover, Focused, Pressed };
inline constexpr std::size_t LookCount = 5;

struct LookChoice {
    Look look;
    bool focusRect; // draw the dotted focus rectangle
    friend constexpr bool operator==(LookChoice, LookChoice) noexcept = default;
};

// The first row that holds, from the top:
//   Enabled = 0                          -> Disabled
//   mouse-over = -1 and pressed = 0      -> Hover
//   has-focus = -1 and pressed = 0       -> Focused, dotted if FocusDottedRect = -1
//   pressed = -1                         -> Pressed, dotted if has-focus = -1 and FocusDottedRect = -1
//   otherwise                            -> Normal
// Each test compares with exactly -1 or 0, so a flag holding 1 meets neither.
LookChoice ChooseLook(control::Boolean Enabled, control::Boolean mouseOver, control::Boolean pressed,
    control::Boolean hasFocus, control::Boolean FocusDottedRect) noexcept;

} // namespace styled_button
