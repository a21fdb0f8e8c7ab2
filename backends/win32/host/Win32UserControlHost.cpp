#include "backends/win32/host/Win32UserControlHost.h"

#include "backends/win32/host/Win32PictureCodec.h"

namespace forms::host {

Win32UserControlHost::Win32UserControlHost(Options options)
    : m_clockEvents([this] {
        if (m_core)
            m_core->clock().wake();
    })
    , m_core(std::make_unique<ControlHost>(std::move(options), m_pointer, win32PictureCodec(),
          [this](std::function<void()> tick) { return m_clockEvents.makeTicker(std::move(tick)); }))
{
}

// The controls hear of their end while the clock's timers and the hooks are
// still there.
Win32UserControlHost::~Win32UserControlHost() { m_core.reset(); }

HWND Win32UserControlHost::window(const HostedControl& control)
{
    const SiteWindow* window = control.window();
    return window ? Win32ControlWindows::nativeWindowOf(*window) : nullptr;
}

} // namespace forms::host
