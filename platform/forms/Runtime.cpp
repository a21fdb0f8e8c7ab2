#include "platform/forms/Runtime.h"

#include "platform/control/PropertyBagError.h"
#include "platform/design/DesignError.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/LaunchError.h"
#include "platform/process/ProgramSearch.h"

#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace forms {

namespace {

using runtime::RunTimeError;

struct Deferred {
    std::weak_ptr<const void> guard;
    std::function<void()> step;
};

struct State {
    bool ending = false;
    int status = 0;
    Runtime::Reporter reporter;
    int depth = 0;
    std::vector<Deferred> deferred;
    EventLoop* loop = nullptr;
};

State& state()
{
    static State s;
    return s;
}

// The run-time error box is a program of its own beside ours, so that a
// program without widgets loads no widget library for a box it may never
// show. It runs in this process's place: the program's windows go, the box is
// a child that the kernel ends with this process (so ending the program by
// force ends its box, and nothing else does), and once the user closes it,
// the error's number is the exit status. The box is looked for where the
// program lies now, so a folder renamed meanwhile does not lose it. If it
// cannot be started the error goes to stderr.
#ifdef _WIN32
constexpr const char* ErrorBoxProgram = "errorbox.exe";
#else
constexpr const char* ErrorBoxProgram = "errorbox";
#endif

void showErrorBox(const RunTimeError& error)
{
    EventLoop& loop = Runtime::eventLoop();
    const std::string title = loop.programName();
    const std::filesystem::path box = Runtime::programFolder() / ErrorBoxProgram;
    const std::vector<std::string> argv{
        box.string(), title, std::to_string(error.number()), error.description(), error.details()};
    loop.hideWindows();
    std::fflush(nullptr);
    try {
        process::runTiedChild(box, argv);
    } catch (const process::LaunchError& failure) {
        std::fprintf(stderr, "%s: Run-time error %d: %s\n%s\n(the error box could not be started: %s)\n", title.c_str(),
            error.number(), argv[3].c_str(), argv[4].c_str(), failure.what());
    }
}

void stop(const RunTimeError& error)
{
    state().ending = true;
    state().status = error.number();
    if (state().reporter)
        state().reporter(error);
    else
        showErrorBox(error);
    Runtime::eventLoop().quit(state().status);
}

// Deferred steps run in order; a step may defer another, which runs too.
void runDeferred()
{
    for (std::size_t i = 0; i < state().deferred.size(); ++i) {
        Deferred d = std::move(state().deferred[i]);
        if (!d.guard.expired())
            d.step();
    }
    state().deferred.clear();
}

// From the event loop, unless the guard is gone by then.
void postGuarded(Deferred d)
{
    if (d.guard.expired())
        return;
    Runtime::eventLoop().post([d = std::move(d)] {
        if (!d.guard.expired())
            d.step();
    });
}

void postDeferred()
{
    for (Deferred& d : state().deferred)
        postGuarded(std::move(d));
    state().deferred.clear();
}

} // namespace

void Runtime::setEventLoop(EventLoop& loop) { state().loop = &loop; }

EventLoop& Runtime::eventLoop()
{
    if (!state().loop)
        throw std::logic_error("the forms runtime has no event loop: the program's backend hands it one at start");
    return *state().loop;
}

std::string Runtime::programName()
{
    if (!state().loop)
        return "program";
    const std::string name = state().loop->programName();
    return name.empty() ? "program" : name;
}

std::filesystem::path Runtime::programFolder() { return process::programFolder(); }

int Runtime::exec(const std::function<void()>& startUp, Accessibility accessibility)
{
    if (!runHandler(startUp))
        return state().status;
    return eventLoop().run(accessibility);
}

void Runtime::afterHandlers(std::weak_ptr<const void> guard, std::function<void()> step)
{
    if (state().depth == 0) {
        postGuarded({std::move(guard), std::move(step)});
        return;
    }
    state().deferred.push_back({std::move(guard), std::move(step)});
}

void Runtime::runDeferredSteps() { runDeferred(); }

bool Runtime::runHandler(const std::function<void()>& handler)
{
    if (state().ending)
        return false;
    // Leaving by an exception, the outermost handler hands its deferred steps
    // to the event loop.
    struct Depth {
        Depth() { ++state().depth; }
        ~Depth()
        {
            if (--state().depth == 0 && !state().deferred.empty())
                postDeferred();
        }
    };
    try {
        Depth depth;
        handler();
        if (state().depth == 1)
            runDeferred();
        return true;
    } catch (const RunTimeError& error) {
        stop(error);
    } catch (const DesignError&) {
        throw; // the design's loader reports it, naming the design line
    } catch (const control::PropertyBagError&) {
        throw; // likewise, from a control reading its stored properties
    } catch (const std::bad_alloc&) {
        stop(RunTimeError(RunTimeError::OutOfMemory, "The program ran out of memory."));
    } catch (const std::exception& error) {
        // Whatever a handler or a library under it throws ends the program
        // in the error box with its cause, never in a bare abort.
        stop(RunTimeError(RunTimeError::InternalError, std::string("A handler failed: ") + error.what()));
    } catch (...) {
        stop(RunTimeError(RunTimeError::InternalError, "A handler failed with an unknown exception."));
    }
    return false;
}

void Runtime::end()
{
    state().ending = true;
    state().status = 0;
    eventLoop().quit(0);
}

bool Runtime::isEnding() { return state().ending; }

int Runtime::exitStatus() { return state().status; }

void Runtime::setReporter(Reporter reporter) { state().reporter = std::move(reporter); }

void Runtime::reset()
{
    state().ending = false;
    state().status = 0;
}

} // namespace forms
