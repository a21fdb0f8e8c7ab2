#pragma once

#include "platform/forms/PictureBoxModel.h"
#include "platform/raster/Image.h"
#include "platform/win32/System.h"

#include <functional>

namespace forms {
class DesignNode;
class WindowSystem;
} // namespace forms

namespace forms::host {
class Win32ControlWindows;
} // namespace forms::host

namespace forms::win32 {

// A windowed picture control on Win32: a WS_CHILD window of its form showing
// a PictureBoxModel, which reads the design, draws every pixel and decides
// what a click is. The window lies at the model's place scaled by the form's
// scale, and shows the model's pixels scaled alike. It takes the focus on a
// press of any mouse button (which a Win32 static does not) and by the tab
// key unless TabStop = False, shows no focus mark, holds the pointer
// (SetCapture) while a left press armed it, and moves the focus round its
// form's tab order on Tab and Shift+Tab.
class Win32PictureBox {
public:
    // The window is made visible among the form's children, placed in
    // tabOrder by the model's TabIndex; DesignError as the model raises it,
    // std::runtime_error when the window cannot be made.
    Win32PictureBox(
        const DesignNode& design, WindowSystem& system, HWND form, double scale, host::Win32ControlWindows& tabOrder);
    ~Win32PictureBox();
    Win32PictureBox(const Win32PictureBox&) = delete;
    Win32PictureBox& operator=(const Win32PictureBox&) = delete;

    const PictureBoxModel& model() const { return m_model; }
    // nullptr once its form destroyed it.
    HWND window() const { return m_window; }
    void setClickHandler(std::function<void()> handler) { m_model.setClickHandler(std::move(handler)); }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool handle(UINT message, WPARAM wParam, LPARAM lParam);
    void press(PictureBoxModel::Button button, LPARAM lParam);
    void release(PictureBoxModel::Button button, LPARAM lParam);
    // A mouse message's point in the box's own pixels.
    raster::Point boxPoint(LPARAM lParam) const;
    void paint();

    PictureBoxModel m_model;
    // The model's pixels, painted once: nothing changes them later.
    raster::Image m_pixels;
    host::Win32ControlWindows& m_tabOrder;
    HWND m_window = nullptr;
};

} // namespace forms::win32
