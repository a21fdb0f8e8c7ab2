#pragma once

#include "platform/forms/TabSequence.h"
#include "platform/host/ControlWindows.h"
#include "platform/win32/System.h"

namespace forms::host {

// The hosted controls' windows on one Win32 form: WS_CHILD windows of the
// form's window, in the form's one tab order (forms::TabSequence over their
// window handles), which this object keeps; it outlives the windows it makes.
//
// A control window paints the control's image as it stands, is clipped to
// the control's region (SetWindowRgn, which the system also hit-tests by),
// and turns the system's mouse and key messages into the control's
// notifications by ControlInput's rules: the virtual-key codes of the
// messages are the controls' key codes as they are, WM_CHAR's UTF-16 units
// their characters, the system's double-click rule (CS_DBLCLKS) their
// double presses. It holds the pointer (SetCapture) while ControlInput says
// so. Tab and Shift+Tab move the focus round the tab order and reach no
// control.
//
// The form's window keeps the focus of the control that had it when the
// form is deactivated, and gives it back when the form is activated again,
// as a dialog does.
class Win32ControlWindows final : public ControlWindows {
public:
    // Throws std::runtime_error when the control windows' class cannot be
    // registered or the form's window cannot be followed.
    explicit Win32ControlWindows(HWND form);
    ~Win32ControlWindows() override;
    Win32ControlWindows(const Win32ControlWindows&) = delete;
    Win32ControlWindows& operator=(const Win32ControlWindows&) = delete;

    HWND form() const { return m_form; }

    // The control window whose native window is `window`; nullptr for any
    // other window, a control window of another form's too.
    static SiteWindow* siteWindowOf(HWND window);
    // The native window of one of the control windows made here.
    static HWND nativeWindowOf(const SiteWindow& window);

    std::unique_ptr<SiteWindow> makeWindow(
        HostedControl& site, const raster::Image& image, const std::string& name, raster::Rect bounds) override;
    void addToTabOrder(SiteWindow& window, int tabIndex) override;
    // Places a windowed control of the form that is not a hosted control (a
    // picture box), a child window of the form, in the same tab order: the
    // tab key stops at it while it has WS_TABSTOP (as every control window
    // has), and it tells windowGone() when it is destroyed and focusedIn()
    // when it takes the focus, and calls tabFrom() for Tab and Shift+Tab.
    void addWindow(HWND window, int tabIndex);
    void linkTabOrder() override { m_linked = true; }
    int nextTabIndex() const override { return m_order.nextIndex(); }
    void focusFirst() override;
    std::vector<SiteWindow*> tabOrder() const override;

    // From the control windows.
    void windowGone(HWND window);
    void focusedIn(HWND window) { m_lastFocus = window; }
    // Moves the focus from `from` to the next window of the order (the
    // previous one with `backwards`) that takes it by tab: shown (by its own
    // style), enabled and a tab stop (WS_TABSTOP).
    void tabFrom(HWND from, bool backwards);

private:
    static LRESULT CALLBACK formProcedure(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    static bool takesFocus(HWND window);

    HWND m_form;
    TabSequence<HWND> m_order;
    bool m_linked = false;
    // The control window the form gives the focus to when it is activated.
    HWND m_lastFocus = nullptr;
};

} // namespace forms::host
