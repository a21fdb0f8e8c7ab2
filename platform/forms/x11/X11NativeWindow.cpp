#include "platform/forms/x11/X11NativeWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <vector>

namespace forms {

X11NativeWindow::X11NativeWindow(Display* display, unsigned long window)
    : m_display(display)
    , m_window(window)
{
}

void X11NativeWindow::keepOffTaskbar()
{
    // Before the first map the state is the window's own property; the window
    // manager reads it when the window is mapped. States already set are kept.
    const Atom netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
    const Atom wanted[] = {XInternAtom(m_display, "_NET_WM_STATE_SKIP_TASKBAR", False),
        XInternAtom(m_display, "_NET_WM_STATE_SKIP_PAGER", False)};
    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, m_window, netWmState, 0, 1024, False, XA_ATOM, &type, &format, &count, &after,
            &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            states.assign(atoms, atoms + count);
        }
        XFree(data);
    }
    for (Atom state : wanted) {
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    XChangeProperty(m_display, m_window, netWmState, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    XFlush(m_display);
}

void X11NativeWindow::combine(const QRegion& region, int operation)
{
    std::vector<XRectangle> rects;
    rects.reserve(static_cast<size_t>(region.rectCount()));
    for (const QRect& r : region) {
        rects.push_back(XRectangle{static_cast<short>(r.x()), static_cast<short>(r.y()),
            static_cast<unsigned short>(r.width()), static_cast<unsigned short>(r.height())});
    }
    for (int kind : {ShapeBounding, ShapeInput}) {
        XShapeCombineRectangles(
            m_display, m_window, kind, 0, 0, rects.data(), static_cast<int>(rects.size()), operation, YXBanded);
    }
}

void X11NativeWindow::setShape(const QRegion& shape)
{
    combine(shape, ShapeSet);
    XFlush(m_display);
}

void X11NativeWindow::changeShape(const QRegion& removed, const QRegion& added)
{
    // Pixels that join the shape are reported as exposed and wake the program
    // a second time in a tick, to repaint what the form draws anyway. That
    // wake-up is accepted: hiding the report would need the server grabbed
    // across the change, and a program stopped inside a grab (a debugger, a
    // SIGSTOP) would freeze every other client of the display.
    if (!removed.isEmpty())
        combine(removed, ShapeSubtract);
    if (!added.isEmpty())
        combine(added, ShapeUnion);
    XFlush(m_display);
}

} // namespace forms
