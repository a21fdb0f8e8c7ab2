/*
 * Runs the forms runtime on Qt's event loop and decides what a fatal Qt message does while the
 * application starts. Posted steps and timer ticks are delivered by the running loop. The message
 * handler and start() share one flag: the handler is installed before the application object is
 * made, and start() clears the flag, after which messages are only passed on.
 */
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/forms/QtWindowSystem.h"
#include "platform/forms/Runtime.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace forms::qt {

namespace {

class QtTicker final : public EventLoop::Ticker {
public:
    explicit QtTicker(std::function<void()> tick)
    {
        // A countdown shown in whole seconds must not drift by the 5 % a
        // coarse timer allows, or a second would now and then be skipped.
        m_timer.setTimerType(Qt::PreciseTimer);
        // The connection ends with the timer, so the callback cannot run once the ticker is
        // destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
    }
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class QtEventLoop final : public EventLoop {
public:
    void post(std::function<void()> step) override
    {
        // Queued even when called from the loop's own thread, so a step never runs inside post().
        // The application object must already exist.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
    }

    std::unique_ptr<EventLoop::Ticker> makeTicker(std::function<void()> tick) override
    {
        return std::make_unique<QtTicker>(std::move(tick));
    }

    int run(Accessibility accessibility) override
    {
        // QGuiApplication::exec() is where the accessibility bus is joined.
        if (accessibility == Accessibility::None)
            return QCoreApplication::exec();
        return QGuiApplication::exec();
    }

    void quit(int status) override { QCoreApplication::exit(status); }

    std::string programName() const override { return QCoreApplication::applicationName().toStdString(); }

    void hideWindows() override
    {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            window->hide();
        // Gets the hide requests to the window system now, so the windows go even if the loop does
        // not run again soon.
        QGuiApplication::sync();
    }
};

// Kept at namespace scope because Qt's message handler is a plain function that is given no data
// of its own.
struct StartFailure {
    QtMessageHandler previous = nullptr;
    const char* program = "program";
    bool startingUp = true;
} startFailure;

void onStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (startFailure.previous)
        startFailure.previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    if (type != QtFatalMsg || !startFailure.startingUp)
        return;
    const char* display = std::getenv("DISPLAY");
    // DISPLAY set to ":9" gives the first text with ":9" in it; unset or empty gives the second.
    // The temporary string lives until fprintf returns, so its c_str() stays valid.
    std::fprintf(stderr, "%s: no window can be shown: %s; the program ends.\n", startFailure.program,
        display && *display ? (std::string("the display \"") + display + "\" cannot be reached").c_str()
                            : "no display is named (DISPLAY is not set)");
    std::fflush(stderr);
    // Ends the process before Qt reaches its abort(), without running destructors or exit handlers
    // on a half-started application.
    std::_Exit(1);
}

} // namespace

void preferX11()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void endCleanlyIfNoWindowSystem(const char* program)
{
    startFailure.program = program;
    startFailure.previous = qInstallMessageHandler(onStartMessage);
}

WindowSystem& windowSystem()
{
    static QtWindowSystem system;
    return system;
}

WindowSystem& start()
{
    static QtEventLoop loop;
    startFailure.startingUp = false;
    // The loop is static, so it is still there whenever the runtime uses it.
    Runtime::setEventLoop(loop);
    return windowSystem();
}

} // namespace forms::qt
