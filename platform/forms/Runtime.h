#pragma once

#include "platform/forms/EventLoop.h"
#include "platform/runtime/RunTimeError.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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

    // The program's event loop, which a backend hands over at start; it
    // must outlive every form and timer.
    static void setEventLoop(EventLoop& loop);
    // Throws std::logic_error when none was handed over.
    static EventLoop& eventLoop();
    // The event loop's name for the program; "program" without a loop.
    static std::string programName();

    // The folder that holds the program's own executable, as it is named now:
    // a folder renamed or moved while the program runs is followed.
    static std::filesystem::path programFolder();

    using Accessibility = EventLoop::Accessibility;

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
    static void afterHandlers(std::weak_ptr<const void> guard, std::function<void()> step);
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
