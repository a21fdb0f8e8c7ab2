#pragma once

#include "platform/process/ProcessIdentity.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace process {

// Launches command lines with no window and never waits for them: the
// forms runtime's Shell(commandLine, 0). The first word names the program,
// the rest are its arguments (see splitCommandLine); nothing goes through a
// shell.
//
// Where the program is looked for: the command interpreter ("cmd" or
// "cmd.exe") only in interpreterFolder (on POSIX the program folder given at
// construction, on Windows the system folder), so that a different "cmd" on
// PATH or in the working folder is never run in its place; any other bare
// name in the program folder first and then on PATH; a word with a directory
// separator as a path relative to the working directory.
//
// The launcher remembers the interpreter tasks it started, so that on
// quitting it can end those of them that still run and nothing else: not the
// user's other shells, and not the programs the interpreter started.
class TaskLauncher {
public:
    // programDir: the folder that holds the running program (and on POSIX
    // the interpreter beside it); empty: the running program's own folder,
    // looked up at each launch, so that it is found after a rename.
    explicit TaskLauncher(std::filesystem::path programDir = {});

    // Starts the command line in workingDir (empty: this process's current
    // folder, whatever its name) and returns its task number (the process id)
    // as soon as the program runs. Throws LaunchError, naming the program,
    // when it cannot be found or started.
    int launch(std::string_view commandLine, const std::filesystem::path& workingDir);

    // Ends by force each interpreter task started by launch() that still
    // runs. Returns how many were ended.
    int endStartedInterpreters();

    // The interpreter tasks started so far that still run.
    std::vector<ProcessIdentity> runningInterpreters() const;

    // The program folder as it is now.
    std::filesystem::path programDir() const;

private:
    void forgetEndedTasks();

    std::filesystem::path m_programDir;
    std::vector<ProcessIdentity> m_interpreterTasks;
};

} // namespace process
