#pragma once

#include "backends/win32/forms/Win32FormWindow.h"
#include "backends/win32/host/Win32ControlWindows.h"
#include "backends/win32/widgets/Win32PictureBox.h"
#include "platform/forms/FormBody.h"

#include <memory>
#include <string_view>
#include <vector>

namespace forms::win32 {

// A top-level window of windowed controls built from a stored design's "Form"
// block (FormBody), as the Qt side's forms::Form: BorderStyle 0 a WS_POPUP
// with no frame, 1 a fixed frame (title and close button) whose client area
// is the form's rectangle; the window paints itself from the body's frame.
// Its "PictureBox" child blocks are picture boxes (Win32PictureBox), above
// every label, placed by their TabIndex in the form's one tab order
// (controlWindows()), on which the host of user-drawn controls builds its
// controls too; any other child block, and a second picture box of one name,
// is a DesignError. Closing the window does not end it: the form's end is the
// program's.
class Win32Form final : public FormBody {
public:
    // On forms::win32::start()'s window system. scale: device pixels per 96
    // dpi pixel; 0 takes the scale of the monitor at the form's stored
    // position. Throws std::runtime_error when the window cannot be made.
    explicit Win32Form(const DesignNode& design, double scale = 0);
    ~Win32Form() override;

    HWND window() const { return m_layering.window; }
    // At its stored place, made the active window, the focus to the first
    // control in tab order that takes it by tab.
    void show();
    Win32PictureBox& pictureBox(std::string_view name);
    host::Win32ControlWindows& controlWindows() { return *m_controlWindows; }

private:
    bool isShown() const override;
    std::unique_ptr<NativeSurface> createNative(bool alpha, bool keepPicture) override;
    bool holdsControls() const override;
    void repaintPart(raster::Rect logical) override;
    void setOpacity(double opacity) override;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Layering m_layering;
    std::vector<std::uint32_t> m_scratch;
    std::unique_ptr<host::Win32ControlWindows> m_controlWindows;
    // In the order of the design.
    std::vector<std::unique_ptr<Win32PictureBox>> m_pictureBoxes;
};

} // namespace forms::win32
