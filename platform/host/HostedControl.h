#pragma once

#include "platform/control/ControlSite.h"
#include "platform/control/ImageSurface.h"
#include "platform/control/UserControl.h"
#include "platform/host/ControlClock.h"
#include "platform/host/ControlWindows.h"

#include <functional>
#include <memory>
#include <string>

namespace forms::host {

class FocusTracker;

// Why a control's window lost the focus: it moved to another window of the
// form, or the form's window stopped being the active one (another program,
// a message box, a popup).
enum class FocusLoss { WithinForm, WithWindow };

// One instance of a user-drawn control on a form, and the site it draws and
// asks on: its image surface and child window, the ambient values, the
// property-changed notification, its timer (ticking with the form's clock)
// and the pointer queries. The window comes from the form's window system
// (ControlWindows); all else is the same on every one.
//
// Every notification reaches the control as a handler of the program: a
// run-time error stops it and ends the program (Runtime), and afterwards the
// window shows whatever the control drew.
class HostedControl final : public control::ControlSite, public ControlClock::Member {
public:
    struct Ambient {
        std::u16string name;
        text::FontRef font;
        bool userMode = true;
    };

    // bounds: in the form's logical pixels, which are the control's pixels.
    HostedControl(std::string name, int index, ControlWindows& form, raster::Rect bounds, Ambient ambient,
        ControlClock& clock, ControlPointer& pointer, FocusTracker& focus);
    ~HostedControl() override;
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    // Builds the control on this site; the host then sends it the load or
    // initialise notification. Throws std::invalid_argument, naming the
    // control, when the timer interval it states is below 1 ms.
    void setControl(std::unique_ptr<control::UserControl> control);
    control::UserControl& control() const { return *m_control; }

    const std::string& name() const { return m_name; }
    // Index within its control array; -1 for a control that is not in one.
    int index() const { return m_index; }
    // nullptr once the form has destroyed its child windows.
    SiteWindow* window() const { return m_window.get(); }
    // The form destroys the window; the site lets go of it.
    void windowGone();
    control::ImageSurface& imageSurface() { return m_surface; }

    // Runs one notification of the control as a handler; afterwards the
    // form's clock wakes, as the control may poll otherwise now.
    void notify(const std::function<void(control::UserControl&)>& notification);
    void setPropertyChangedHandler(std::function<void(std::string_view)> handler);

    // From the window and the clock.
    void focusIn();
    void focusOut(FocusLoss loss);
    // Runs one tick of the control's timer. True when it was a quiet poll:
    // the control says its timer only polls the pointer, and the tick
    // reported no property change, set no window region, left the image as
    // the window shows it and left the timer on.
    bool tick() override;

    control::DrawingSurface& surface() override { return m_surface; }
    std::u16string ambientName() const override { return m_ambient.name; }
    text::FontRef ambientFont() const override { return m_ambient.font; }
    bool ambientUserMode() const override { return m_ambient.userMode; }
    void propertyChanged(std::string_view name) override;
    void setTimerEnabled(bool on) override;
    bool timerEnabled() const override { return m_timerEnabled; }
    // The interval the control states for its timer; 0 before it is built.
    int timerInterval() const override { return m_timerInterval; }
    raster::Point cursorPos() override;
    // The control window that the point reaches, honouring the controls'
    // regions, the form's windows above them and the windows above the form;
    // 0 for the form itself and for any window that is not a control of ours.
    raster::Hwnd windowFromPoint(raster::Point screen) override;

private:
    // Runs a notification as a handler; whether the window shows a new image.
    bool run(const std::function<void(control::UserControl&)>& notification);

    std::string m_name;
    int m_index;
    Ambient m_ambient;
    ControlClock& m_clock;
    ControlPointer& m_pointer;
    FocusTracker& m_focus;
    control::ImageSurface m_surface;
    std::unique_ptr<SiteWindow> m_window;
    std::unique_ptr<control::UserControl> m_control;
    std::function<void(std::string_view)> m_propertyChanged;
    bool m_timerEnabled = false;
    int m_timerInterval = 0;
    // Inside the control's own tick, and whether it reported a change there.
    bool m_ticking = false;
    bool m_changedInTick = false;
    // Whether the last window-from-point answer was this control's window,
    // which its hover poll then takes for "the pointer is over me".
    bool m_lastAnswerOwn = false;
};

} // namespace forms::host
