#pragma once

#include "platform/raster/HandleTable.h"
#include "platform/raster/Region.h"

#include <optional>

namespace raster {

// What SetWindowRgn hands a region to. A host's on-screen window derives from
// this and clips itself to the region (a window mask, say); constructing one
// gives it a window handle, destroying it retires the handle.
class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Hwnd handle() const noexcept { return m_handle; }

    // nullptr for 0, for a handle of another kind and for a retired one.
    static Window* find(Hwnd handle) noexcept;

    // The window now owns `region`; std::nullopt removes any clipping. With
    // `redraw` the window should be repainted.
    virtual void setWindowRegion(std::optional<Region> region, bool redraw) = 0;

private:
    Hwnd m_handle;
};

} // namespace raster
