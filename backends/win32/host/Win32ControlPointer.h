#pragma once

#include "platform/host/ControlPointer.h"
#include "platform/win32/System.h"

namespace forms::host {

// The controls' pointer queries on the system's own: GetCursorPos for the
// position and WindowFromPoint for the window a click would reach, which
// honours the stacking order, hidden windows and every window's region.
//
// It follows the changes (followsChanges) from the mouse messages of this
// thread's windows, which a hook on the thread's queue hears, modal loops'
// included: while the pointer is in one of them, every motion brings a
// WM_MOUSEMOVE, and leaving it, or a window of any program coming between, a
// WM_MOUSELEAVE (TrackMouseEvent); while it is in none, the window at the
// pointer stays none of ours until a WM_MOUSEMOVE says otherwise. An answer no
// message would correct (the exact position away from our windows, or the
// window at any other point) makes the tick's answers stale. Each query asks
// the system: it is no round trip on Windows.
class Win32ControlPointer final : public ControlPointer {
public:
    // Throws std::runtime_error when the thread's messages cannot be heard.
    Win32ControlPointer();
    ~Win32ControlPointer() override;
    Win32ControlPointer(const Win32ControlPointer&) = delete;
    Win32ControlPointer& operator=(const Win32ControlPointer&) = delete;

    raster::Point position(bool exact) override;
    raster::Hwnd controlWindowAt(raster::Point screen) override;
    void beginTick() override;
    bool followsChanges() const override { return !m_stale; }

    // How many times the system was asked where the pointer is; for tests.
    int questions() const { return m_questions; }

private:
    struct Answer {
        raster::Point position;
        // The thread's window under it; nullptr for another program's.
        HWND ours = nullptr;
        raster::Hwnd control = 0;
    };
    // The system asked now.
    Answer ask();
    void heard(const MSG& message);
    // Asks for the WM_MOUSELEAVE of the window the pointer is in.
    void track(HWND window, bool nonClient);
    static LRESULT CALLBACK messageTaken(int code, WPARAM removal, LPARAM lParam);

    // The window whose leaving is asked for, and how.
    HWND m_tracked = nullptr;
    bool m_trackedNonClient = false;
    bool m_stale = false;
    int m_questions = 0;
};

} // namespace forms::host
