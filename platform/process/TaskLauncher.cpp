/*
 * Turns a command line into a running process: the line is split into words, the first word is
 * resolved to a file, and startDetached receives that file with the whole word list. Interpreter
 * tasks alone are remembered, as pairs of id and start time, in one list that launching prunes and
 * extends and that endStartedInterpreters empties. Nothing locks that list, so calls that change
 * it must not overlap with others on the same launcher.
 */
#include "platform/process/TaskLauncher.h"

#include "platform/process/CommandLine.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/LaunchError.h"
#include "platform/process/ProgramSearch.h"

#include <algorithm>
#include <iterator>

namespace process {

namespace fs = std::filesystem;

TaskLauncher::TaskLauncher(fs::path programDir)
    : m_programDir(std::move(programDir))
{
}

fs::path TaskLauncher::programDir() const { return m_programDir.empty() ? programFolder() : m_programDir; }

int TaskLauncher::launch(std::string_view commandLine, const fs::path& workingDir)
{
    std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty())
        throw LaunchError("cannot start an empty command line");

    const bool interpreter = namesInterpreter(words.front());
    const fs::path firstDir = interpreter ? interpreterFolder(programDir()) : programDir();
    std::vector<fs::path> searchDirs{firstDir};
    if (!interpreter) {
        const std::vector<fs::path> onPath = searchPath();
        searchDirs.insert(searchDirs.end(), onPath.begin(), onPath.end());
    }
    const std::optional<fs::path> program = findProgram(words.front(), searchDirs, workingDir);
    if (!program) {
        throw LaunchError("cannot start \"" + words.front() + "\": no such program in \"" + firstDir.string() +
            (interpreter ? "\"" : "\" or on PATH"));
    }

    // The program sees its resolved path as its own name: "tool -v" found in /opt/app starts with
    // the words /opt/app/tool and -v.
    words.front() = program->string();
    const ProcessIdentity task = startDetached(*program, words, workingDir);
    if (interpreter) {
        // Pruning before each addition keeps the list from growing with every task ever started;
        // between launches it may still hold ended ones.
        forgetEndedTasks();
        m_interpreterTasks.push_back(task);
    }
    return task.pid;
}

int TaskLauncher::endStartedInterpreters()
{
    int ended = 0;
    for (const ProcessIdentity& task : m_interpreterTasks) {
        if (endProcess(task))
            ++ended;
    }
    // Tasks that endProcess did not end are dropped too, so a second call returns 0 unless
    // launch() added more.
    m_interpreterTasks.clear();
    return ended;
}

std::vector<ProcessIdentity> TaskLauncher::runningInterpreters() const
{
    std::vector<ProcessIdentity> running;
    std::copy_if(m_interpreterTasks.begin(), m_interpreterTasks.end(), std::back_inserter(running),
        [](const ProcessIdentity& task) { return isRunning(task); });
    return running;
}

void TaskLauncher::forgetEndedTasks()
{
    std::erase_if(m_interpreterTasks, [](const ProcessIdentity& task) { return !isRunning(task); });
}

} // namespace process
