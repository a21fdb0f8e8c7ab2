// Logs what happens to the top-level windows of an X display, one line per event, so that tests
// and measurements can tell whether and when a window was mapped and drawn without polling.
//
//   window_events [--damage]
//
// Every line starts with the event name and the CLOCK_MONOTONIC time in milliseconds:
//   ready <t>                               listening; later events are not missed
//   create <t> 0x<win> <x> <y> <w> <h> <override>
//   configure <t> 0x<win> <x> <y> <w> <h>
//   map <t> 0x<win>
//   unmap <t> 0x<win>
//   destroy <t> 0x<win>
//   damage <t> <x> <y> <w> <h>              with --damage: a drawn rectangle in root coordinates

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1.0e6;
}

} // namespace

int main(int argc, char** argv)
{
    const bool damage = argc == 2 && std::strcmp(argv[1], "--damage") == 0;
    if (argc > 2 || (argc == 2 && !damage)) {
        std::fprintf(stderr, "usage: %s [--damage]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_events: cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);

    int damageEvent = -1;
    if (damage) {
        int damageError = 0;
        if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
            std::fprintf(stderr, "window_events: the display has no DAMAGE extension\n");
            return 1;
        }
        // Drawing into any window shows up as damage of the root while nothing composites.
        XDamageCreate(display, root, XDamageReportRawRectangles);
    }
    XSync(display, False);
    std::printf("ready %.3f\n", nowMs());
    std::fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        const double t = nowMs();
        switch (event.type) {
        case CreateNotify: {
            const XCreateWindowEvent& e = event.xcreatewindow;
            if (e.parent == root)
                std::printf("create %.3f 0x%lx %d %d %d %d %d\n", t, e.window, e.x, e.y, e.width, e.height,
                    e.override_redirect ? 1 : 0);
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent& e = event.xconfigure;
            std::printf("configure %.3f 0x%lx %d %d %d %d\n", t, e.window, e.x, e.y, e.width, e.height);
            break;
        }
        case MapNotify: std::printf("map %.3f 0x%lx\n", t, event.xmap.window); break;
        case UnmapNotify: std::printf("unmap %.3f 0x%lx\n", t, event.xunmap.window); break;
        case DestroyNotify: std::printf("destroy %.3f 0x%lx\n", t, event.xdestroywindow.window); break;
        default:
            if (damage && event.type == damageEvent + XDamageNotify) {
                const auto& e = reinterpret_cast<const XDamageNotifyEvent&>(event);
                std::printf("damage %.3f %d %d %d %d\n", t, e.area.x, e.area.y, e.area.width, e.area.height);
            }
            break;
        }
        std::fflush(stdout);
    }
}
