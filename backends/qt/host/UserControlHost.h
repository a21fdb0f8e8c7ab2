#pragma once

#include "backends/qt/forms/PointerSource.h"
#include "backends/qt/host/ClockEvents.h"
#include "backends/qt/host/ControlWindow.h"
#include "backends/qt/host/QtControlPointer.h"
#include "backends/qt/host/QtControlWindows.h"
#include "platform/host/ControlHost.h"

#include <QPointer>
#include <QRect>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace forms::host {

// Hosts the user-drawn controls of one Qt form: the core host (ControlHost,
// whose comment describes the control blocks of a design) on Qt's windows,
// timers, picture codec and pointer. A program registers the control classes
// it offers under the kinds of block that hold them, lets forms::Form build
// the form from the rest of the design, and then has the host build the
// controls on it:
//
//     forms::DesignNode design = forms::DesignReader::readFile(path);
//     forms::host::UserControlHost host({.pictureFolder = folder});
//     host.addKind<MyControl>("MyControl");
//     forms::Form form(host.formDesign(design));
//     host.load(form, design);
//     MyControl &c = host.control<MyControl>(u"MyControl1");
//     c.setEvents(&handlers);
//     form.show();
//
// The host must be destroyed before its form; its destructor sends every
// control the terminate notification.
class UserControlHost {
public:
    struct Options {
        // Where picture files named in the design lie: the design's folder.
        // Empty: the program's folder. Used as the bytes it is.
        std::filesystem::path pictureFolder;
        // The run-mode ambient flag: False as in a form designer, where
        // controls do not poll.
        bool userMode = true;
        // Empty: the program's shared source (sharedPointerSource()).
        std::shared_ptr<PointerSource> pointer;
    };

    using Factory = ControlHost::Factory;

    UserControlHost();
    explicit UserControlHost(Options options);
    ~UserControlHost();
    UserControlHost(const UserControlHost&) = delete;
    UserControlHost& operator=(const UserControlHost&) = delete;

    // Builds blocks of this kind (matched without regard to case) as Control.
    template <class Control> void addKind(const std::string& kind) { m_core->addKind<Control>(kind); }
    void addKind(const std::string& kind, Factory factory) { m_core->addKind(kind, std::move(factory)); }

    // The form block without the blocks of the registered kinds and without
    // the form's font: what forms::Form reads.
    DesignNode formDesign(const DesignNode& design) const { return m_core->formDesign(design); }

    // ControlHost::load on the form's windows, in its one tab order
    // (forms::TabOrder); the pointer source watches the form's window.
    void load(QWidget& form, const DesignNode& design);
    // ControlHost::create; geometry in the form's pixels.
    HostedControl& create(QWidget& form, std::string_view kind, const std::string& name, const QRect& geometry);

    const std::vector<std::unique_ptr<HostedControl>>& controls() const { return m_core->controls(); }
    // Raises DesignError when there is no such control.
    HostedControl& hosted(std::string_view name, int index = -1) const { return m_core->hosted(name, index); }
    template <class Control> Control& control(std::string_view name, int index = -1) const
    {
        return m_core->control<Control>(name, index);
    }
    // The control's window; nullptr once the form has destroyed its child
    // windows.
    static ControlWindow* window(const HostedControl& control);
    // The hosted controls in the tab order of the form they were last built on.
    std::vector<HostedControl*> tabOrder() const { return m_core->tabOrder(); }
    // -1 for a control without one.
    int tabIndex(const HostedControl& control) const { return m_core->tabIndex(control); }

    text::FontRef ambientFont() const { return m_core->ambientFont(); }
    // The form's control timers, each ticking at its control's interval.
    const ControlClock& clock() const { return m_core->clock(); }

    // Called with the control and the property's name on each change report.
    void setPropertyChangedHandler(std::function<void(HostedControl&, std::string_view)> handler)
    {
        m_core->setPropertyChangedHandler(std::move(handler));
    }

    // The control's block as a design would store it now (ControlHost::save).
    DesignNode save(HostedControl& control) const { return m_core->save(control); }

    // The core host this one wraps, for code written against the core alone.
    ControlHost& core() { return *m_core; }

private:
    QtControlWindows& windowsOf(QWidget& form);
    void watch(QWidget& form);

    std::shared_ptr<PointerSource> m_pointer;
    QtControlPointer m_controlPointer;
    // Before the core: its clock's tickers' timers are children of it.
    ClockEvents m_clockEvents;
    // The windows of each form the host has built on; before the core, which
    // keeps the last.
    std::vector<std::unique_ptr<QtControlWindows>> m_forms;
    std::unique_ptr<ControlHost> m_core;
    QPointer<QWidget> m_watched;
};

} // namespace forms::host
