#include "platform/forms/Runtime.h"

#include "platform/control/PropertyBagError.h"
#include "platform/design/DesignError.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/LaunchError.h"
#include "platform/process/ProgramSearch.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace forms {

namespace {

using runtime::RunTimeError;

struct Deferred {
    QPointer<QObject> guard;
    std::function<void()> step;
};

struct State {
    bool startingUp = true;
    bool ending = false;
    int status = 0;
    Runtime::Reporter reporter;
    int depth = 0;
    std::vector<Deferred> deferred;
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
void showErrorBox(const RunTimeError& error)
{
    const std::string title = QCoreApplication::applicationName().toStdString();
    const std::filesystem::path box = Runtime::programFolder() / "errorbox";
    const std::vector<std::string> argv{
        box.string(), title, std::to_string(error.number()), error.description(), error.details()};
    for (QWindow* window : QGuiApplication::topLevelWindows())
        window->hide();
    QGuiApplication::sync();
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
    QCoreApplication::exit(state().status);
}

// Deferred steps run in order; a step may defer another, which runs too.
void runDeferred()
{
    for (std::size_t i = 0; i < state().deferred.size(); ++i) {
        Deferred d = std::move(state().deferred[i]);
        if (d.guard)
            d.step();
    }
    state().deferred.clear();
}

void postDeferred()
{
    for (Deferred& d : state().deferred) {
        if (d.guard)
            QMetaObject::invokeMethod(d.guard.data(), std::move(d.step), Qt::QueuedConnection);
    }
    state().deferred.clear();
}

struct StartFailure {
    QtMessageHandler previous = nullptr;
    const char* program = "program";
} startFailure;

void onStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (startFailure.previous)
        startFailure.previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    if (type != QtFatalMsg || !state().startingUp)
        return;
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: no window can be shown: %s; the program ends.\n", startFailure.program,
        display && *display ? (std::string("the display \"") + display + "\" cannot be reached").c_str()
                            : "no display is named (DISPLAY is not set)");
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void Runtime::endCleanlyIfNoWindowSystem(const char* program)
{
    startFailure.program = program;
    startFailure.previous = qInstallMessageHandler(onStartMessage);
}

void Runtime::preferX11()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

std::filesystem::path Runtime::programFolder() { return process::programFolder(); }

int Runtime::exec(const std::function<void()>& startUp, Accessibility accessibility)
{
    state().startingUp = false;
    if (!runHandler(startUp))
        return state().status;
    // QGuiApplication::exec() is where the accessibility bus is joined.
    if (accessibility == Accessibility::None)
        return QCoreApplication::exec();
    return QGuiApplication::exec();
}

void Runtime::afterHandlers(QObject* guard, std::function<void()> step)
{
    if (state().depth == 0) {
        QMetaObject::invokeMethod(guard, std::move(step), Qt::QueuedConnection);
        return;
    }
    state().deferred.push_back({guard, std::move(step)});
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
    QCoreApplication::exit(0);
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
