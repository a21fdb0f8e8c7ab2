#include "backends/qt/forms/X11NativeWindow.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSysInfo>
#include <QtDebug>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <utility>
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

// The picture can be kept where the window's pixels are 32 bits in memory
// with the channels where RGB32 and ARGB32 have them, so a frame goes to the
// server as it is.
bool canKeepPicture(Display* display, const XWindowAttributes& attributes)
{
    const Visual* visual = attributes.visual;
    if (!visual || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || (formats[i].depth == attributes.depth && formats[i].bits_per_pixel == 32);
    if (formats)
        XFree(formats);
    return found;
}

// The selection a compositing manager of the screen owns while it runs.
Atom compositorSelection(Display* display, int screen)
{
    return XInternAtom(display, ("_NET_WM_CM_S" + std::to_string(screen)).c_str(), False);
}

// The atoms of a window's property of type ATOM; none when it is unset.
std::vector<Atom> atomList(Display* display, Window window, Atom property)
{
    std::vector<Atom> atoms;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* values = reinterpret_cast<const Atom*>(data);
            atoms.assign(values, values + count);
        }
        XFree(data);
    }
    return atoms;
}

// Before the first map the window's own properties are what the window
// manager reads when the window is mapped.
void setAtomList(Display* display, Window window, Atom property, const std::vector<Atom>& atoms)
{
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    XFlush(display);
}

} // namespace

bool X11NativeWindow::wantsAlpha(Display* display)
{
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return true;
    return XGetSelectionOwner(display, compositorSelection(display, DefaultScreen(display))) != None;
}

X11NativeWindow::X11NativeWindow(Display* display, unsigned long window, bool keepPicture)
    : m_display(display)
    , m_window(window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, m_window, &attributes))
        return;
    XSetWindowAttributes keeperAttributes{};
    keeperAttributes.override_redirect = True;
    m_shapeKeeper = XCreateWindow(m_display, attributes.root, -1, -1, 1, 1, 0, CopyFromParent, InputOutput,
        CopyFromParent, CWOverrideRedirect, &keeperAttributes);
    if (keepPicture && canKeepPicture(m_display, attributes)) {
        m_depth = attributes.depth;
        m_pictureWidth = attributes.width;
        m_pictureHeight = attributes.height;
        m_picture = XCreatePixmap(m_display, m_window, static_cast<unsigned>(attributes.width),
            static_cast<unsigned>(attributes.height), static_cast<unsigned>(m_depth));
        // Copies to the window report nothing: what they cannot reach is
        // repainted by the server from the background when it shows.
        XGCValues values{};
        values.graphics_exposures = False;
        m_pictureGc = XCreateGC(m_display, m_picture, GCGraphicsExposures, &values);
        XSetWindowBackgroundPixmap(m_display, m_window, m_picture);
        XSelectInput(m_display, m_window, attributes.your_event_mask & ~ExposureMask);
        setKeepsPicture(true);
        widenSendBuffer();
    }
    // Only a window with an alpha channel can be seen through by alpha.
    if (attributes.depth != 32)
        return;
    m_compositorSelection = compositorSelection(m_display, XScreenNumberOfScreen(attributes.screen));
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
    QObject::disconnect(m_beforeSleep);
    // After the application, the connection and the server's resources with
    // it are gone.
    if (QCoreApplication::instance()) {
        if (m_pictureGc)
            XFreeGC(m_display, m_pictureGc);
        if (m_picture)
            XFreePixmap(m_display, m_picture);
        if (m_shapeKeeper)
            XDestroyWindow(m_display, m_shapeKeeper);
    }
    if (m_xfixesEventBase >= 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11NativeWindow::widenSendBuffer()
{
    // A local socket takes more only while what the server has not read yet
    // is under a quarter of its send buffer (53 KB with the default buffer).
    // A picture part larger than that, as when the minutes change, left the
    // program to wait for the server before it could send the rest of the
    // tick: a second wake-up. The kernel caps the size at net.core.wmem_max.
    // A network connection's buffer the kernel sizes by itself, and a size
    // set by hand would stop it from doing so.
    const int fd = ConnectionNumber(m_display);
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.ss_family != AF_UNIX)
        return;
    int size = 0;
    length = sizeof size;
    if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, &length) != 0 || size >= SendBufferBytes)
        return;
    size = SendBufferBytes;
    if (setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0)
        qWarning("The X connection's send buffer stays as it is: %s", std::strerror(errno));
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
    // States already set are kept.
    const Atom netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
    std::vector<Atom> states = atomList(m_display, m_window, netWmState);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const Atom state = XInternAtom(m_display, name, False);
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    setAtomList(m_display, m_window, netWmState, states);
}

void X11NativeWindow::takeNoFocus()
{
    const Atom protocolsAtom = XInternAtom(m_display, "WM_PROTOCOLS", False);
    std::vector<Atom> protocols = atomList(m_display, m_window, protocolsAtom);
    std::erase(protocols, XInternAtom(m_display, "WM_TAKE_FOCUS", False));
    setAtomList(m_display, m_window, protocolsAtom, protocols);
}

void X11NativeWindow::combine(std::span<const raster::Rect> region, int operation)
{
    std::vector<XRectangle> rects;
    rects.reserve(region.size());
    for (const raster::Rect& r : region) {
        rects.push_back(XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
            static_cast<unsigned short>(r.width()), static_cast<unsigned short>(r.height())});
    }
    XShapeCombineRectangles(m_display, m_shapeKeeper, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
        operation, YXBanded);
}

void X11NativeWindow::apply()
{
    XShapeCombineShape(m_display, m_window, seeThroughByAlpha() ? ShapeInput : ShapeBounding, 0, 0, m_shapeKeeper,
        ShapeBounding, ShapeSet);
}

void X11NativeWindow::setShape(std::span<const raster::Rect> shape)
{
    combine(shape, ShapeSet);
    // Seen through by alpha, the window draws every pixel it has; otherwise it
    // is hit wherever it is drawn.
    XShapeCombineMask(m_display, m_window, seeThroughByAlpha() ? ShapeBounding : ShapeInput, 0, 0, None, ShapeSet);
    apply();
    XFlush(m_display);
}

void X11NativeWindow::changeShape(std::span<const raster::Rect> removed, std::span<const raster::Rect> added)
{
    // Without a kept picture, pixels that join the bounding shape are reported
    // as exposed and wake the program a second time in a tick, to repaint what
    // the form draws anyway. That wake-up is accepted: hiding the report would
    // need the server grabbed across the change, and a program stopped inside
    // a grab (a debugger, a SIGSTOP) would freeze every other client.
    if (!removed.empty())
        combine(removed, ShapeSubtract);
    if (!added.empty())
        combine(added, ShapeUnion);
    // The server would fill the pixels that join the bounding shape from the
    // background, testing each of their rows against every box of the
    // window's clip, only for showPicture() to copy them again: for this one
    // request the window has no background. Only an exposure another client
    // causes in that instant goes unpainted, and only on a window the server
    // does not composite.
    const bool quiet = m_picture && !added.empty() && !seeThroughByAlpha();
    if (quiet)
        XSetWindowBackgroundPixmap(m_display, m_window, None);
    apply();
    if (quiet)
        XSetWindowBackgroundPixmap(m_display, m_window, m_picture);
    // With a kept picture, showPicture() follows and sends it all in one write.
    if (!m_picture)
        flushBeforeSleep();
}

void X11NativeWindow::flushBeforeSleep()
{
    if (std::exchange(m_flushPending, true))
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) {
        m_flushPending = false;
        XFlush(m_display);
        return;
    }
    if (!m_beforeSleep) {
        m_beforeSleep = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
            if (std::exchange(m_flushPending, false))
                XFlush(m_display);
        });
    }
}

void X11NativeWindow::storePicture(const compose::PixelView& part, raster::Point at)
{
    if (!m_picture || !part.bits || part.width <= 0 || part.height <= 0)
        return;
    // Rows that do not follow one another in memory Xlib gathers in a scratch
    // buffer that it keeps for good, as large as the largest picture it ever
    // sent (a quarter of a megabyte at start-up); a copy of our own is freed
    // again.
    const std::uint32_t* rows = part.bits;
    std::vector<std::uint32_t> gathered;
    if (part.stride != part.width) {
        gathered.resize(std::size_t(part.width) * std::size_t(part.height));
        for (std::int32_t y = 0; y < part.height; ++y)
            std::copy_n(part.bits + y * part.stride, part.width, gathered.data() + std::size_t(y) * part.width);
        rows = gathered.data();
    }
    // The pixels go through the socket: for the few kilobytes of a tick that
    // is cheaper than the round trips a shared-memory segment needs.
    XImage image{};
    image.width = part.width;
    image.height = part.height;
    image.format = ZPixmap;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(rows));
    image.byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = m_depth;
    image.bytes_per_line = part.width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    if (!XInitImage(&image)) {
        qWarning("The window's picture cannot be sent to the X server (%dx%d pixels, depth %d).", image.width,
            image.height, m_depth);
        return;
    }
    XPutImage(m_display, m_picture, m_pictureGc, &image, 0, 0, at.x, at.y, static_cast<unsigned>(part.width),
        static_cast<unsigned>(part.height));
}

void X11NativeWindow::fillPicture(std::uint32_t pixel)
{
    if (!m_picture)
        return;
    // The pixel value is the pixel's memory: the visual's channels are where
    // storePicture() puts them.
    XSetForeground(m_display, m_pictureGc, pixel);
    XFillRectangle(m_display, m_picture, m_pictureGc, 0, 0, static_cast<unsigned>(m_pictureWidth),
        static_cast<unsigned>(m_pictureHeight));
}

void X11NativeWindow::showPicture(raster::Rect rect)
{
    if (!m_picture || rect.isEmpty())
        return;
    // A copy, not a repaint from the background: the server fills a
    // background tile by tile for every box of a shaped window's clip, which
    // costs several times what copying the same pixels does.
    XCopyArea(m_display, m_picture, m_window, m_pictureGc, rect.left, rect.top, static_cast<unsigned>(rect.width()),
        static_cast<unsigned>(rect.height()), rect.left, rect.top);
    flushBeforeSleep();
}

} // namespace forms
