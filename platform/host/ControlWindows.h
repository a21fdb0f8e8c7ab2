#pragma once

#include "platform/raster/Image.h"
#include "platform/raster/Rect.h"
#include "platform/raster/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms::host {

class HostedControl;

// The on-screen window of one hosted control: a child window of its form that
// shows the control's image, clipped to the window region the control sets
// (setWindowRegion, for drawing and for the pointer alike), and turns the
// window system's input into the control's notifications (HostedControl::
// notify, focusIn, focusOut).
//
// Its site owns it, but a form may destroy its child windows before their
// sites: a window destroyed so tells its site first (HostedControl::
// windowGone).
class SiteWindow : public raster::Window {
public:
    // Where the window lies on its form, in the form's pixels.
    virtual raster::Rect bounds() const = 0;
    // The region the control last handed it; std::nullopt while it has none.
    virtual const std::optional<raster::Region>& windowRegion() const = 0;
    // How many times the control has handed the window a region: every
    // redraw does, whether or not the region changes.
    virtual int regionsSet() const = 0;
    // Repaints if the image differs from what the window last showed, and
    // says whether it does. The control draws into its image and says
    // nothing; after each notification the site looks.
    virtual bool showChanges() = 0;
    // Above every sibling window made before.
    virtual void bringToFront() = 0;
};

// What only a window system does for the hosted controls of one form: their
// child windows and the form's one keyboard order, which the form's own
// windowed controls (picture boxes) share. The order is forms::TabSequence's.
class ControlWindows {
public:
    virtual ~ControlWindows() = default;

    // A child window of the form at `bounds` (the form's pixels) showing
    // `image`, which outlives it; `name` names it to the window system.
    virtual std::unique_ptr<SiteWindow> makeWindow(
        HostedControl& site, const raster::Image& image, const std::string& name, raster::Rect bounds) = 0;

    // Places the window in the form's tab order; a window destroyed leaves it.
    virtual void addToTabOrder(SiteWindow& window, int tabIndex) = 0;
    // Makes the tab key go round the form's windows in the tab order, once
    // windows were added.
    virtual void linkTabOrder() = 0;
    // One past the highest tab index in the order: the place of one added last.
    virtual int nextTabIndex() const = 0;
    // Gives the focus to the first window that takes it by tab; given before
    // the form is first shown, it takes effect when the form is activated.
    virtual void focusFirst() = 0;
    // The control windows in the form's tab order, without the form's own.
    virtual std::vector<SiteWindow*> tabOrder() const = 0;
};

} // namespace forms::host
