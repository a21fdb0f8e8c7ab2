// A plain X window of one solid colour that reports every button press on stdout.
// End-to-end tests lay it under a program's window to see which clicks fall through.
//
//   click_target WIDTHxHEIGHT+X+Y RRGGBB [--hole | --managed]
//
// With --hole the window has a shape with a hole of half its size in its middle, and a colormap
// of its own (as Qt's windows have), to check that screenshots and clicks see through shapes.
// With --managed it is an ordinary window without decorations that a window manager manages and
// may give the focus, instead of one that no window manager sees.
// Prints "ready 0x<window>" once the window is mapped, then "press <button> <x> <y>"
// per press with root coordinates. Exits on SIGTERM or when the display goes away.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool parseGeometry(const char* text, int& x, int& y, unsigned& w, unsigned& h)
{
    const int mask = XParseGeometry(text, &x, &y, &w, &h);
    return (mask & (WidthValue | HeightValue | XValue | YValue)) == (WidthValue | HeightValue | XValue | YValue) &&
        !(mask & (XNegative | YNegative)) && w > 0 && h > 0;
}

} // namespace

int main(int argc, char** argv)
{
    int x = 0;
    int y = 0;
    unsigned w = 0;
    unsigned h = 0;
    char* end = nullptr;
    const bool hole = argc == 4 && std::strcmp(argv[3], "--hole") == 0;
    const bool managed = argc == 4 && std::strcmp(argv[3], "--managed") == 0;
    const unsigned long rgb = argc >= 3 ? std::strtoul(argv[2], &end, 16) : 0;
    if ((argc != 3 && !hole && !managed) || !parseGeometry(argv[1], x, y, w, h) || std::strlen(argv[2]) != 6 ||
        *end != '\0') {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT+X+Y RRGGBB [--hole | --managed]\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "click_target: cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 1;
    }
    const int screen = DefaultScreen(display);
    if (DefaultDepth(display, screen) < 24) {
        std::fprintf(stderr, "click_target: needs a 24-bit TrueColor screen\n");
        return 1;
    }

    XSetWindowAttributes attributes{};
    attributes.background_pixel = rgb;
    attributes.event_mask = ButtonPressMask | StructureNotifyMask;
    // Most tests run no window manager; override-redirect keeps the position exact anyway.
    attributes.override_redirect = !managed;
    unsigned long mask = CWBackPixel | CWEventMask | CWOverrideRedirect;
    if (hole) {
        attributes.colormap =
            XCreateColormap(display, RootWindow(display, screen), DefaultVisual(display, screen), AllocNone);
        mask |= CWColormap;
    }
    const Window window = XCreateWindow(display, RootWindow(display, screen), x, y, w, h, 0, CopyFromParent,
        InputOutput, CopyFromParent, mask, &attributes);
    if (hole) {
        // Four bands around the middle half; the bounding shape also serves as the input shape.
        const short qw = w / 4, qh = h / 4;
        XRectangle bands[] = {
            {0, 0, static_cast<unsigned short>(w), static_cast<unsigned short>(qh)},
            {0, static_cast<short>(h - qh), static_cast<unsigned short>(w), static_cast<unsigned short>(qh)},
            {0, qh, static_cast<unsigned short>(qw), static_cast<unsigned short>(h - 2 * qh)},
            {static_cast<short>(w - qw), qh, static_cast<unsigned short>(qw), static_cast<unsigned short>(h - 2 * qh)},
        };
        XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, bands, 4, ShapeSet, Unsorted);
    }
    if (managed) {
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(display, window, &hints);
        XSizeHints size{};
        size.flags = USPosition | USSize;
        XSetWMNormalHints(display, window, &size);
        // Motif hints: decorations given, and none.
        const long motif[5] = {2, 0, 0, 0, 0};
        const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
        XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(motif), 5);
    }
    XStoreName(display, window, "click_target");
    // Lets tests find the window by process id, as they do for every other program.
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    const long pid = getpid();
    XChangeProperty(
        display, window, netWmPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(display, window);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            XClearWindow(display, window);
            XSync(display, False);
            std::printf("ready 0x%lx\n", window);
        } else if (event.type == ButtonPress) {
            std::printf("press %u %d %d\n", event.xbutton.button, event.xbutton.x_root, event.xbutton.y_root);
        }
        std::fflush(stdout);
    }
}
