// The floor under the overlay's cost per second: what a shaped window showing the overlay's texts
// costs with nothing between the program and Xlib.
//
//   quillomet_xlib_floor [--input] WIDTHxHEIGHT+X+Y SHAPES
//
// A borderless window whose bounding shape is the overlay's text pixels (no input shape, so the
// server hit-tests against the bounding shape). Once a second it wakes, sets the overlay's shape
// of the next tick with one ShapeSet of all its rectangles, and fills the rectangle of the pixels
// that left or joined the shape (the shape clips the fill). The shapes come from
// quillomet_overlay_shapes (SHAPES is its output), so that the server bands, clips and repaints
// exactly what it does for the overlay; after the last tick the first comes again.
//
// With --input, the window the overlay shows under a compositor instead: 32 bits deep with
// alpha, the pixels outside the shape at alpha 0, and the shape set as its input shape only.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Tick {
    std::vector<XRectangle> shape;
    XRectangle changed;
};

// The ticks of a shapes file, or none if it cannot be read or is not one.
std::vector<Tick> readShapes(const char* path, int width, int height, std::string& error)
{
    std::ifstream in(path);
    int fileWidth = 0;
    int fileHeight = 0;
    if (!(in >> fileWidth >> fileHeight)) {
        error = "it holds no size line";
        return {};
    }
    if (fileWidth != width || fileHeight != height) {
        error = "its shapes are " + std::to_string(fileWidth) + "x" + std::to_string(fileHeight) +
            ", not the window's " + std::to_string(width) + "x" + std::to_string(height);
        return {};
    }
    std::vector<Tick> ticks;
    long count = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    while (in >> count >> x >> y >> w >> h) {
        if (count < 0 || count > width * height) {
            error = "tick " + std::to_string(ticks.size() + 1) + " claims " + std::to_string(count) + " rectangles";
            return {};
        }
        Tick tick;
        tick.changed = XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
            static_cast<unsigned short>(h)};
        for (long i = 0; i < count; ++i) {
            if (!(in >> x >> y >> w >> h)) {
                error = "tick " + std::to_string(ticks.size() + 1) + " ends early";
                return {};
            }
            tick.shape.push_back(XRectangle{static_cast<short>(x), static_cast<short>(y),
                static_cast<unsigned short>(w), static_cast<unsigned short>(h)});
        }
        ticks.push_back(std::move(tick));
    }
    if (!in.eof() || ticks.empty()) {
        error =
            ticks.empty() ? "it holds no tick" : "a line after tick " + std::to_string(ticks.size()) + " is not one";
        return {};
    }
    return ticks;
}

int millisecondsToNextSecond()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int>(1000 - now.tv_nsec / 1000000);
}

} // namespace

int main(int argc, char** argv)
{
    const bool input = argc == 4 && std::string(argv[1]) == "--input";
    char** args = argv + (input ? 1 : 0);
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    if (argc != (input ? 4 : 3) || std::sscanf(args[1], "%dx%d+%d+%d", &width, &height, &left, &top) != 4 ||
        width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: quillomet_xlib_floor [--input] WIDTHxHEIGHT+X+Y SHAPES\n");
        return 2;
    }
    std::string error;
    const std::vector<Tick> ticks = readShapes(args[2], width, height, error);
    if (ticks.empty()) {
        std::fprintf(stderr, "quillomet_xlib_floor: %s is not a shapes file: %s\n", args[2], error.c_str());
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "quillomet_xlib_floor: cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "quillomet_xlib_floor: the X server has no SHAPE extension\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = StructureNotifyMask;
    unsigned long mask = CWBackPixmap | CWEventMask;
    int depth = CopyFromParent;
    Visual* visual = CopyFromParent;
    if (input) {
        XVisualInfo alpha{};
        if (!XMatchVisualInfo(display, screen, 32, TrueColor, &alpha)) {
            std::fprintf(stderr, "quillomet_xlib_floor: the X server has no 32-bit visual for --input\n");
            return 1;
        }
        depth = alpha.depth;
        visual = alpha.visual;
        attributes.colormap = XCreateColormap(display, RootWindow(display, screen), visual, AllocNone);
        attributes.border_pixel = 0;
        attributes.background_pixel = 0;
        mask = CWColormap | CWBorderPixel | CWBackPixel | CWEventMask;
    }
    const Window window = XCreateWindow(display, RootWindow(display, screen), left, top, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, depth, InputOutput, visual, mask, &attributes);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = left;
    hints.y = top;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, window, &hints);
    // No decorations: flags MWM_HINTS_DECORATIONS, decorations none.
    const long motifHints[5] = {2, 0, 0, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(
        display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motifHints), 5);
    XStoreName(display, window, "quillomet_xlib_floor");
    // Tools find a program's windows by this.
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&pid), 1);

    size_t at = 0;
    auto setShape = [&] {
        const std::vector<XRectangle>& rects = ticks[at].shape;
        XShapeCombineRectangles(display, window, input ? ShapeInput : ShapeBounding, 0, 0,
            const_cast<XRectangle*>(rects.data()), static_cast<int>(rects.size()), ShapeSet, YXBanded);
    };
    const GC gc = XCreateGC(display, window, 0, nullptr);
    // Opaque white, whatever the depth.
    XSetForeground(display, gc, input ? 0xFFFFFFFFul : WhitePixel(display, screen));
    setShape();
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            break;
    }
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);

    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    std::time_t shown = std::time(nullptr);
    for (;;) {
        poll(&connection, 1, millisecondsToNextSecond());
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const std::time_t now = std::time(nullptr);
        if (now == shown)
            continue;
        shown = now;
        at = (at + 1) % ticks.size();
        setShape();
        const XRectangle& changed = ticks[at].changed;
        if (changed.width > 0 && changed.height > 0)
            XFillRectangle(display, window, gc, changed.x, changed.y, changed.width, changed.height);
        XFlush(display);
    }
}
