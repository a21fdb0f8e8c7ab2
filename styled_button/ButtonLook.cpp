#include "styled_button/ButtonLook.h"

namespace styled_button {

using raster::BooleanFalse;
using raster::BooleanTrue;

LookChoice ChooseLook(raster::Boolean Enabled, raster::Boolean mouseOver, raster::Boolean pressed,
    raster::Boolean hasFocus, raster::Boolean FocusDottedRect) noexcept
{
    if (Enabled == BooleanFalse) {
        return {Look::Disabled, false};
    }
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
