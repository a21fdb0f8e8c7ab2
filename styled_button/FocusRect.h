#pragma once

#include "platform/control/DrawingSurface.h"

namespace styled_button {

// A dotted black rectangle just inside the surface's edge, one pixel set at a
// time with an explicit colour (the foreground colour is left alone): the top
// side at y = 2 and the bottom side at y = H - 4 on odd columns 3 to W - 5,
// the left side at x = 2 and the right side at x = W - 4 on even rows 4 to
// H - 4. Errors of the surface pass through.
void DrawFocusDottedRect(control::DrawingSurface& surface);

} // namespace styled_button
