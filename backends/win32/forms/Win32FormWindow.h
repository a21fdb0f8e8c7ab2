#pragma once

#include "backends/win32/forms/Win32Api.h"
#include "platform/forms/FormBody.h"
#include "platform/forms/WindowSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What every top-level window of ours that shows a FormBody shares: the
// windows of forms of labels and those of forms of windowed controls.
namespace forms::win32 {

// The window's layered attributes, which the form sets through its native
// surface (the key) and through the window (the opacity).
struct Layering {
    HWND window = nullptr;
    std::optional<std::uint32_t> key;
    double opacity = 1;

    // Sets the key and the opacity as the window's layered attributes; a
    // window made without WS_EX_LAYERED becomes layered only once it needs
    // either, and stays a plain one until then. Throws std::runtime_error
    // when the system refuses.
    void apply() const;
};

// A top-level window of class windowClass for the form, self its creation
// parameter: its client area the form's frame at the form's stored place
// (96 dpi pixels scaled as the frame is), titled by the form's caption, with
// the form's icon (a Win32Icon) for its title bar and Alt+Tab entry. Throws
// std::runtime_error when it cannot be made.
HWND makeFormWindow(const FormBody& form, const wchar_t* windowClass, DWORD style, DWORD extended, void* self);

// The form's native surface on the window that layering names: off the
// taskbar by WS_EX_TOOLWINDOW, out of the focus by WS_EX_NOACTIVATE, the key
// a layered window's own (which already makes exactly the key's pixels
// invisible and click-through, so no shape is set).
std::unique_ptr<NativeSurface> makeSurface(Layering& layering);

// Answers WM_PAINT from the form's frame: the part asked for, and beyond the
// frame (after a DPI change enlarged the window) the key where there is one,
// the back colour otherwise. Reports a failure on standard error: nothing may
// unwind through the system's dispatch.
void paintFrame(
    HWND window, const FormBody& form, std::optional<std::uint32_t> key, std::vector<std::uint32_t>& scratch);

} // namespace forms::win32
