#pragma once

#include "platform/control/ControlAdapter.h"
#include "platform/design/DesignNode.h"
#include "platform/host/ControlClock.h"
#include "platform/host/ControlPointer.h"
#include "platform/host/ControlWindows.h"
#include "platform/host/FocusTracker.h"
#include "platform/host/HostedControl.h"
#include "platform/host/PictureCodec.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace forms::host {

// Hosts the user-drawn controls of one form, on whatever window system makes
// their windows (ControlWindows): a backend's host (UserControlHost) wraps it
// with its windows. A program registers the control classes it offers under
// the kinds of block that hold them, lets its form build itself from the rest
// of the design (formDesign), and then has the host build the controls on it
// (load).
//
// A control block names the kind and the control, places it and gives its tab
// index; everything else in it is the control's property bag
// (DesignPropertyBag):
//
//     Begin StylerButton StylerButton1
//         Left = 360                 twips, from the form's top-left corner
//         Top = 3720
//         Width = 2535               twips; without Width and Height the
//         Height = 615               runtime's _ExtentX and _ExtentY (0.01 mm)
//         TabIndex = 0               0 and up, each at most once on a form
//         Index = 0                  only for a control array
//         Caption = "开启倒计时"
//         Begin Font
//             Name = "宋体"
//             Size = 15
//             Charset = 134
//         End
//     End
//
// The form's own "Begin Font" block, if it has one, is the ambient font.
//
// The host must be destroyed before its form; its destructor sends every
// control the terminate notification.
class ControlHost {
public:
    struct Options {
        // Where picture files named in the design lie: the design's folder.
        // Empty: the program's folder. Used as the bytes it is.
        std::filesystem::path pictureFolder;
        // The run-mode ambient flag: False as in a form designer, where
        // controls do not poll.
        bool userMode = true;
    };

    using Factory = std::function<std::unique_ptr<control::UserControl>(control::ControlSite&)>;

    // pointer and codec outlive the host; makeTicker and now are the
    // controls' clock's (ControlClock): the event loop's tickers, and the time
    // its grid is laid on.
    ControlHost(Options options, ControlPointer& pointer, PictureCodec& codec, ControlClock::MakeTicker makeTicker,
        std::function<ControlClock::Clock::time_point()> now = ControlClock::Clock::now);
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // Builds blocks of this kind (matched without regard to case) as Control.
    template <class Control> void addKind(const std::string& kind)
    {
        addKind(
            kind, [](control::ControlSite& site) { return std::make_unique<control::ControlAdapter<Control>>(site); });
    }
    void addKind(const std::string& kind, Factory factory);
    bool hasKind(std::string_view kind) const;

    // The form block without the blocks of the registered kinds and without
    // the form's font: what the form itself reads.
    DesignNode formDesign(const DesignNode& design) const;

    // Builds every control block of a registered kind in `design` (the form
    // block) on `form`, in the order of the design, and places them by
    // TabIndex in the form's one tab order; then sends each
    // the load notification with its bag and gives the focus to the first
    // control in the tab order. Raises DesignError, naming the design, line
    // and key, for a block or stored value that does not fit; the controls
    // built before it stay.
    void load(ControlWindows& form, const DesignNode& design);

    // A new instance, not from a design: created, placed last in the form's
    // tab order and sent the initialise notification. bounds in the form's
    // pixels.
    HostedControl& create(ControlWindows& form, std::string_view kind, const std::string& name, raster::Rect bounds);

    const std::vector<std::unique_ptr<HostedControl>>& controls() const { return m_controls; }
    // Raises DesignError when there is no such control.
    HostedControl& hosted(std::string_view name, int index = -1) const;
    template <class Control> Control& control(std::string_view name, int index = -1) const
    {
        auto* adapter = dynamic_cast<control::ControlAdapter<Control>*>(&hosted(name, index).control());
        if (!adapter)
            noSuchControl(name, index);
        return adapter->control();
    }
    // The hosted controls in the tab order of the form they were last built on.
    std::vector<HostedControl*> tabOrder() const;
    // -1 for a control without one.
    int tabIndex(const HostedControl& control) const;

    text::FontRef ambientFont() const { return m_ambientFont; }
    // The form's control timers, each ticking at its control's interval.
    const ControlClock& clock() const { return m_clock; }
    ControlClock& clock() { return m_clock; }

    // Called with the control and the property's name on each change report.
    void setPropertyChangedHandler(std::function<void(HostedControl&, std::string_view)> handler);

    // The control's block as a design would store it now: its place, size and
    // tab index, then what the save notification writes into its bag.
    DesignNode save(HostedControl& control) const;

private:
    struct Kind {
        std::string name;
        Factory factory;
    };
    struct Claim;
    struct Planned;
    const Kind* kindOf(const DesignNode& block) const;
    const Kind* registered(std::string_view kind) const;
    // Reads and checks the control blocks of `design` against each other and
    // the controls already built.
    std::vector<Planned> plan(const DesignNode& design) const;
    static void expectFreeName(const DesignNode& block, int index, const std::vector<Claim>& claims);
    static void expectFreeTabIndex(const DesignNode& block, int tabIndex, const std::vector<Claim>& claims);
    // Builds the planned controls on the form and puts them in its tab order;
    // returns them in the order of the design.
    std::vector<HostedControl*> build(ControlWindows& form, const std::vector<Planned>& planned);
    std::unique_ptr<HostedControl> makeControl(
        ControlWindows& form, const Kind& kind, const std::string& name, int index, raster::Rect bounds, int tabIndex);
    void readProperties(HostedControl& control, const Planned& planned) const;
    [[noreturn]] void noSuchControl(std::string_view name, int index) const;

    Options m_options;
    ControlPointer& m_pointer;
    PictureCodec& m_codec;
    ControlClock m_clock;
    FocusTracker m_focus;
    std::vector<Kind> m_kinds;
    std::vector<std::unique_ptr<HostedControl>> m_controls;
    std::map<const HostedControl*, std::string> m_kindNames;
    std::map<const HostedControl*, int> m_tabIndexes;
    text::FontRef m_ambientFont;
    std::string m_designName;
    std::function<void(HostedControl&, std::string_view)> m_propertyChanged;
    // The form the controls were last built on.
    ControlWindows* m_form = nullptr;
};

} // namespace forms::host
