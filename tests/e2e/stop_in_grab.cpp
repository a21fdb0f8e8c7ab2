// Preloaded into a program under test: the program stops itself right after
// every server grab it takes, as it would if a debugger or a SIGSTOP caught it
// there. A program that grabs the server on its tick path then freezes every
// other client of the display.
#include <X11/Xlib.h>

#include <csignal>
#include <dlfcn.h>

extern "C" int XGrabServer(Display* display)
{
    using Grab = int (*)(Display*);
    static const auto real = reinterpret_cast<Grab>(::dlsym(RTLD_NEXT, "XGrabServer"));
    const int result = real(display);
    XSync(display, False);
    std::raise(SIGSTOP);
    return result;
}
