/*
 * Maps handles to live windows: construction enters the object in a shared table, destruction
 * takes it out, and find looks it up in between.
 */
#include "platform/raster/Window.h"

#include <stdexcept>

namespace raster {

namespace {

HandleTable<Window*, HandleKind::Window>& table()
{
    static HandleTable<Window*, HandleKind::Window> instance;
    return instance;
}

} // namespace

Window::Window()
    : m_handle(table().insert(this))
{
    // Throwing here skips the destructor, so handle 0 is never taken.
    if (m_handle == 0) {
        throw std::runtime_error("No window handle left: 65535 are in use");
    }
}

Window::~Window() { table().take(m_handle); }

Window* Window::find(Hwnd handle) noexcept
{
    Window** found = table().find(handle);
    return found ? *found : nullptr;
}

} // namespace raster
