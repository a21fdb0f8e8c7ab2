#include "platform/forms/x11/X11NativeWindow.h"

#include <QCoreApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <string>
#include <vector>

namespace forms {

namespace {

// XFixesSelectionNotify as it comes off the wire (the X connection is Qt's, so
// events arrive unconverted).
struct SelectionNotifyEvent {
    std::uint8_t responseType;
    std::uint8_t subtype;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t owner;
    std::uint32_t selection;
    std::uint32_t timestamp;
    std::uint32_t selectionTimestamp;
};

} // namespace

X11NativeWindow::X11NativeWindow(Display* display, unsigned long window)
    : m_display(display)
    , m_window(window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, m_window, &attributes))
        return;
    // Only a window with an alpha channel can be seen through by alpha.
    if (attributes.depth != 32)
        return;
    const int screen = XScreenNumberOfScreen(attributes.screen);
    m_compositorSelection = XInternAtom(m_display, ("_NET_WM_CM_S" + std::to_string(screen)).c_str(), False);
    int errorBase = 0;
    if (XFixesQueryExtension(m_display, &m_xfixesEventBase, &errorBase)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        XFixesSelectSelectionInput(m_display, attributes.root, m_compositorSelection,
            XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                XFixesSelectionClientCloseNotifyMask);
    } else {
        m_xfixesEventBase = -1;
    }
    setSeeThroughByAlpha(XGetSelectionOwner(m_display, m_compositorSelection) != None);
}

X11NativeWindow::~X11NativeWindow()
{
    if (m_xfixesEventBase >= 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11NativeWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const SelectionNotifyEvent*>(message);
    if ((event->responseType & 0x7F) != m_xfixesEventBase + XFixesSelectionNotify ||
        event->selection != m_compositorSelection)
        return false;
    setSeeThroughByAlpha(event->owner != None);
    return false;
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
        if (kind == ShapeBounding && seeThroughByAlpha())
            continue;
        XShapeCombineRectangles(
            m_display, m_window, kind, 0, 0, rects.data(), static_cast<int>(rects.size()), operation, YXBanded);
    }
}

void X11NativeWindow::setShape(const QRegion& shape)
{
    // Seen through by alpha, the window draws every pixel it has.
    if (seeThroughByAlpha())
        XShapeCombineMask(m_display, m_window, ShapeBounding, 0, 0, None, ShapeSet);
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
