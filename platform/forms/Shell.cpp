#include "platform/forms/Shell.h"

#include "platform/process/LaunchError.h"
#include "platform/process/TaskLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace forms {

namespace {

std::filesystem::path toPath(const QString& folder)
{
    return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

void reportOnStandardError(const QString& message)
{
    const QString program = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program.isEmpty() ? QStringLiteral("program") : program),
        qUtf8Printable(message));
}

} // namespace

Shell::Shell(const QString& programFolder, FailureReporter reporter)
    : m_launcher(std::make_unique<process::TaskLauncher>(toPath(programFolder)))
    , m_reporter(reporter ? std::move(reporter) : FailureReporter(reportOnStandardError))
{
}

Shell::~Shell() = default;

int Shell::run(const QString& commandLine) { return run(commandLine, QDir::currentPath()); }

int Shell::run(const QString& commandLine, const QString& workingDir)
{
    try {
        return m_launcher->launch(commandLine.toStdString(), toPath(workingDir));
    } catch (const process::LaunchError& error) {
        m_reporter(QStringLiteral("the command line \"%1\" was not started: %2")
                       .arg(commandLine, QString::fromStdString(error.what())));
        return 0;
    }
}

int Shell::endStartedInterpreters() { return m_launcher->endStartedInterpreters(); }

} // namespace forms
