/*
 * Starts command lines through the TaskLauncher each Shell owns. A LaunchError ends here as a
 * message to the reporter and a task number of 0; other exceptions pass on to the caller.
 */
#include "platform/forms/Shell.h"

#include "platform/process/LaunchError.h"
#include "platform/process/TaskLauncher.h"

#include <QCoreApplication>

#include <cstdio>

namespace forms {

namespace {

void reportOnStandardError(const QString& message)
{
    const QString program = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program.isEmpty() ? QStringLiteral("program") : program),
        qUtf8Printable(message));
}

} // namespace

// An empty reporter is replaced here, so run() can call m_reporter without testing it.
Shell::Shell(const std::filesystem::path& programFolder, FailureReporter reporter)
    : m_launcher(std::make_unique<process::TaskLauncher>(programFolder))
    , m_reporter(reporter ? std::move(reporter) : FailureReporter(reportOnStandardError))
{
}

Shell::~Shell() = default;

int Shell::run(const QString& commandLine, const std::filesystem::path& workingDir)
{
    try {
        return m_launcher->launch(commandLine.toStdString(), workingDir);
    } catch (const process::LaunchError& error) {
        // One arg() call fills both places, so a "%2" typed in the command line stays as it is.
        m_reporter(QStringLiteral("the command line \"%1\" was not started: %2")
                       .arg(commandLine, QString::fromLocal8Bit(error.what())));
        return 0;
    }
}

int Shell::endStartedInterpreters() { return m_launcher->endStartedInterpreters(); }

} // namespace forms
