#pragma once

#include <QRegion>

#include <memory>

class QWindow;

namespace forms {

// What a form needs from the window system beyond what Qt offers for every
// platform. Regions are in device pixels of the window. On X11 the shape is
// the window's bounding and input shape, so pixels outside it are neither
// drawn nor hit by the mouse; elsewhere Qt's window mask stands in, and
// keeping off the taskbar has no portable form, so it does nothing.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // Before the window is first shown: no taskbar button, not in pagers.
    virtual void keepOffTaskbar() = 0;
    virtual void setShape(const QRegion& shape) = 0;
    // The shape loses removed and gains added; the other pixels keep theirs.
    virtual void changeShape(const QRegion& removed, const QRegion& added) = 0;

    // The X11 kind on xcb, the portable one elsewhere. The window must exist
    // natively (winId() called).
    static std::unique_ptr<NativeWindow> create(QWindow* window);
};

} // namespace forms
