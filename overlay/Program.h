#pragma once

#include "platform/forms/WindowSystem.h"

namespace overlay {

// The overlay's run on the window system a backend started, with its event
// loop handed to the forms runtime and a glyph source installed: its form,
// the load, the event loop; returns the exit status (a run-time error's
// number, 1 when the built-in design is damaged).
int run(forms::WindowSystem& system);

} // namespace overlay
