/*
 * Picks one look from the button's state flags by testing them in a fixed order of priority.
 */
#include "styled_button/ButtonLook.h"

namespace styled_button {

using control::BooleanFalse;
using control::BooleanTrue;

LookChoice ChooseLook(control::Boolean Enabled, control::Boolean mouseOver, control::Boolean pressed,
    control::Boolean hasFocus, control::Boolean FocusDottedRect) noexcept
{
    if (Enabled == BooleanFalse) {
        return {Look::Disabled, false};
    }
    // Hover is tested before focus, so a focused button under the mouse shows no dotted rectangle
    // until it is pressed or the mouse leaves.
    if (mouseOver == BooleanTrue && pressed == BooleanFalse) {
        return {Look::Hover, false};
    }
    if (hasFocus == BooleanTrue && pressed == BooleanFalse) {
        return {Look::Focused, FocusDottedRect == BooleanTrue};
    }
    if (pressed == BooleanTrue) {
        return {Look::Pressed, hasFocus == BooleanTrue && FocusDottedRect == BooleanTrue};
    }
    return {Look::Normal, false};
}

} // namespace styled_button
