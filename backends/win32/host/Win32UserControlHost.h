#pragma once

#include "backends/win32/host/Win32ClockEvents.h"
#include "backends/win32/host/Win32ControlPointer.h"
#include "backends/win32/host/Win32ControlWindows.h"
#include "platform/host/ControlHost.h"

#include <memory>
#include <string>
#include <string_view>

namespace forms::host {

// Hosts the user-drawn controls of one Win32 form: the core host
// (ControlHost, whose comment describes the control blocks of a design) on
// the form's control windows (Win32ControlWindows), the system's pointer
// queries (Win32ControlPointer), pictures through WIC (Win32PictureCodec)
// and the controls' clock on timers of its own, woken by the thread's other
// messages (Win32ClockEvents). On forms::win32::start()'s thread, after it.
// A program registers the control classes it offers under the kinds of
// block that hold them, builds its form from the rest of the design
// (formDesign), and then has the host build the controls on the form's
// control windows:
//
//     forms::host::Win32UserControlHost host({.pictureFolder = folder});
//     host.addKind<MyControl>("MyControl");
//     ... the form from host.formDesign(design), its Win32ControlWindows ...
//     host.load(windows, design);
//     MyControl& c = host.control<MyControl>("MyControl1");
//
// The host must be destroyed before its form; its destructor sends every
// control the terminate notification.
class Win32UserControlHost {
public:
    using Options = ControlHost::Options;

    explicit Win32UserControlHost(Options options = {});
    ~Win32UserControlHost();
    Win32UserControlHost(const Win32UserControlHost&) = delete;
    Win32UserControlHost& operator=(const Win32UserControlHost&) = delete;

    // Builds blocks of this kind (matched without regard to case) as Control.
    template <class Control> void addKind(const std::string& kind) { m_core->addKind<Control>(kind); }
    // The form block without the blocks of the registered kinds and without
    // the form's font: what the form itself reads.
    DesignNode formDesign(const DesignNode& design) const { return m_core->formDesign(design); }
    // ControlHost::load on the form's control windows, in its one tab order.
    void load(Win32ControlWindows& form, const DesignNode& design) { m_core->load(form, design); }

    ControlHost& core() { return *m_core; }
    // Raises DesignError when there is no such control.
    HostedControl& hosted(std::string_view name, int index = -1) const { return m_core->hosted(name, index); }
    template <class Control> Control& control(std::string_view name, int index = -1) const
    {
        return m_core->control<Control>(name, index);
    }
    // The control's window; nullptr once the form's window has destroyed
    // its child windows.
    static HWND window(const HostedControl& control);

private:
    Win32ControlPointer m_pointer;
    // Before the core, whose clock ticks on its timers.
    Win32ClockEvents m_clockEvents;
    std::unique_ptr<ControlHost> m_core;
};

} // namespace forms::host
