#pragma once

#include "platform/host/ControlPointer.h"

namespace forms::host {

// The controls' pointer queries on the system's own: GetCursorPos for the
// position and WindowFromPoint for the window a click would reach, which
// honours the stacking order, hidden windows and every window's region. It
// asks each time, so it follows no change by itself.
class Win32ControlPointer final : public ControlPointer {
public:
    raster::Point position(bool exact) override;
    raster::Hwnd controlWindowAt(raster::Point screen) override;
};

} // namespace forms::host
