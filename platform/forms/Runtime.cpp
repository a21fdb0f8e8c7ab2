#include "platform/forms/Runtime.h"

#include "platform/control/PropertyBagError.h"
#include "platform/forms/DesignError.h"
#include "platform/forms/ErrorBox.h"

#include <QApplication>

#include <exception>
#include <new>

namespace forms {

namespace {

struct State {
    bool ending = false;
    int status = 0;
    Runtime::Reporter reporter;
};

State& state()
{
    static State s;
    return s;
}

void stop(const RunTimeError& error)
{
    state().ending = true;
    state().status = error.number();
    if (state().reporter)
        state().reporter(error);
    else
        ErrorBox::show(error);
    QCoreApplication::exit(state().status);
}

} // namespace

void Runtime::preferX11()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QString Runtime::programFolder() { return QCoreApplication::applicationDirPath(); }

int Runtime::exec(const std::function<void()>& startUp)
{
    if (!runHandler(startUp))
        return state().status;
    return QApplication::exec();
}

bool Runtime::runHandler(const std::function<void()>& handler)
{
    if (state().ending)
        return false;
    try {
        handler();
        return true;
    } catch (const RunTimeError& error) {
        stop(error);
    } catch (const DesignError&) {
        throw; // the design's loader reports it, naming the design line
    } catch (const control::PropertyBagError&) {
        throw; // likewise, from a control reading its stored properties
    } catch (const std::bad_alloc&) {
        stop(RunTimeError(RunTimeError::OutOfMemory, QStringLiteral("The program ran out of memory.")));
    } catch (const std::exception& error) {
        // Whatever a handler or a library under it throws ends the program
        // in the error box with its cause, never in a bare abort.
        stop(RunTimeError(RunTimeError::InternalError,
            QStringLiteral("A handler failed: %1").arg(QString::fromLocal8Bit(error.what()))));
    } catch (...) {
        stop(RunTimeError(RunTimeError::InternalError, QStringLiteral("A handler failed with an unknown exception.")));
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
