#pragma once

#include "platform/control/DrawingSurface.h"
#include "platform/raster/HandleTable.h"
#include "platform/raster/Point.h"
#include "platform/text/Font.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace control {

// What a host of user-drawn controls offers one control instance: its drawing
// surface and window, the ambient values, the property-changed notification,
// the control's own timer and the pointer queries. The host implements it
// (platform/host, on a backend's windows); tests implement it in memory and
// hold every answer.
class ControlSite {
public:
    virtual ~ControlSite() = default;

    // The control's own surface; its image is what the window shows.
    virtual DrawingSurface& surface() = 0;

    // Ambient values of the hosting form.
    virtual std::u16string ambientName() const = 0;
    virtual text::FontRef ambientFont() const = 0;
    virtual bool ambientUserMode() const = 0;

    // Tells the host that the property of this exact name has changed.
    virtual void propertyChanged(std::string_view name) = 0;

    // The control's timer, switched on and off; it ticks at the
    // interval the control states (UserControl::timerInterval).
    virtual void setTimerEnabled(bool on) = 0;
    virtual bool timerEnabled() const = 0;

    // GetCursorPos: the pointer in screen pixels.
    virtual raster::Point cursorPos() = 0;
    // WindowFromPoint: the window that a click at this screen position would
    // reach, honouring window regions and the stacking order; 0 for none.
    virtual raster::Hwnd windowFromPoint(raster::Point screen) = 0;
};

} // namespace control
