#pragma once

#include "platform/runtime/RunTimeError.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>

namespace forms {

// What the runtime does around the program's handlers: a handler that raises
// RunTimeError stops there; the error is reported (by default in the error
// box, the program "errorbox" beside the program's own, which runs in the
// program's place, tied to its process) and the program ends with the error's
// number as exit status.
// Any other exception is reported the same way: std::bad_alloc as error 7
// (out of memory), anything else as error 51 (internal error) with its text;
// only the errors of a stored design pass on, to the loader that names its line.
// No handler runs after that, and no timer ticks.
class Runtime {
public:
    using Reporter = std::function<void(const runtime::RunTimeError&)>;

    // Before the application object exists: picks Qt's X11 backend unless the
    // user named a backend (QT_QPA_PLATFORM) or no X display is known. Only X11
    // keeps a window at its stored position, shapes it and keeps it off the
    // taskbar; in a Wayland session the programs run through XWayland, and Qt
    // neither tries nor warns about a Wayland plugin.
    static void preferX11();

    // Before the application object exists: if the toolkit cannot start at
    // all (no display to connect to, none named, no platform plugin), the
    // program ends with status 1 after the toolkit's reason and a line of its
    // own on stderr, instead of an abort (status 134, a core dump, and advice
    // to reinstall). Once exec() runs, a fatal toolkit error aborts as usual.
    static void endCleanlyIfNoWindowSystem(const char* program);

    // The folder that holds the program's own executable, as it is named now:
    // a folder renamed or moved while the program runs is followed.
    static std::filesystem::path programFolder();

    // Offered: the program's windows are described to assistive technology
    // (on Linux through the accessibility bus, which costs a D-Bus connection
    // and its thread). None: a program whose windows hold nothing to read or
    // operate (drawn texts that let every click through) offers nothing.
    enum class Accessibility { Offered, None };

    // Runs the start-up handler, then the event loop; returns the exit status.
    static int exec(const std::function<void()>& startUp, Accessibility accessibility = Accessibility::Offered);

    // Runs one handler, then, once the outermost handler running has
    // returned, the steps deferred to it (afterHandlers); returns false if it
    // ended the program.
    static bool runHandler(const std::function<void()>& handler);

    // Runs step once the outermost handler now running has returned, before
    // control goes back to the event loop; if that handler ended the program,
    // step runs from the event loop instead, as it does when no handler runs.
    // What a handler changes is thus shown in one go without another pass
    // through the event loop. guard: step is dropped if guard is gone by then.
    static void afterHandlers(QObject* guard, std::function<void()> step);
    // Runs the steps deferred so far at once: a modal box calls it before its
    // own event loop, so the user sees what the handler changed before it.
    static void runDeferredSteps();

    // Ends the program at once, with status 0: no handler runs after the
    // current one, no timer ticks, and the event loop returns.
    static void end();

    static bool isEnding();
    static int exitStatus();

    // Replaces the error box, for tests; an empty reporter restores the box.
    static void setReporter(Reporter reporter);
    // Forgets an earlier ending, for tests.
    static void reset();
};

} // namespace forms
