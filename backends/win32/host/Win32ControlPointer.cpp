#include "backends/win32/host/Win32ControlPointer.h"

#include "backends/win32/host/Win32ControlWindows.h"

#include <stdexcept>

namespace forms::host {

raster::Point Win32ControlPointer::position(bool)
{
    POINT at{};
    if (!::GetCursorPos(&at))
        throw std::runtime_error("the pointer's position cannot be read: " + ::win32::systemMessage(::GetLastError()));
    return {at.x, at.y};
}

raster::Hwnd Win32ControlPointer::controlWindowAt(raster::Point screen)
{
    const SiteWindow* window = Win32ControlWindows::siteWindowOf(::WindowFromPoint(POINT{screen.x, screen.y}));
    return window ? window->handle() : 0;
}

} // namespace forms::host
