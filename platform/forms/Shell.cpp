#include "platform/forms/Shell.h"

#include "platform/forms/Runtime.h"
#include "platform/process/LaunchError.h"
#include "platform/process/TaskLauncher.h"

#include <cstdio>

namespace forms {

namespace {

void reportOnStandardError(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", Runtime::programName().c_str(), message.c_str());
}

} // namespace

// An empty reporter is replaced here, so run() can call m_reporter without testing it.
Shell::Shell(const std::filesystem::path& programFolder, FailureReporter reporter)
    : m_launcher(std::make_unique<process::TaskLauncher>(programFolder))
    , m_reporter(reporter ? std::move(reporter) : FailureReporter(reportOnStandardError))
{
}

Shell::~Shell() = default;

int Shell::run(const std::string& commandLine, const std::filesystem::path& workingDir)
{
    try {
        return m_launcher->launch(commandLine, workingDir);
    } catch (const process::LaunchError& error) {
        m_reporter("the command line \"" + commandLine + "\" was not started: " + error.what());
        return 0;
    }
}

int Shell::endStartedInterpreters() { return m_launcher->endStartedInterpreters(); }

} // namespace forms
