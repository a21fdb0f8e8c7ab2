#pragma once

#include "platform/process/ProcessIdentity.h"

#include <filesystem>
#include <string>
#include <vector>

namespace process {

// Starts a program that belongs to nobody and shows no window of its own: it
// outlives its starter and takes no input from the starter's terminal or
// console, and nothing is left for the starter to reap. On POSIX it runs in a
// session of its own with standard input from /dev/null, started through a
// short-lived intermediate process reaped before this returns; on Windows in
// a hidden console and process group of its own, its first window hidden.
// argv[0] is passed as given (on Windows the command line is built from argv
// so that the program's runtime splits it into argv again). Returns once the
// program is executing; throws LaunchError, naming the program, if it cannot
// be executed or workingDir cannot be entered. An empty workingDir leaves the
// program in the starter's current folder, whatever its name.
ProcessIdentity startDetached(const std::filesystem::path& program, const std::vector<std::string>& argv,
    const std::filesystem::path& workingDir);

// Runs a program as a child tied to this process, in its place for the time
// being: the system ends the child when this process ends, by force too (on
// POSIX the kernel's parent-death signal, on Windows a job object that kills
// its processes when its last handle, held by this process alone, closes), so
// that ending this process by force ends what it runs. Waits for the child
// and returns its exit status (on POSIX 128 and the signal's number if a
// signal ended it). The child keeps the standard streams, the current folder
// and the environment, nothing else: no other descriptor or handle, and on
// POSIX signal dispositions and mask reset. argv[0] is passed as given.
// Throws LaunchError, naming the program, if it cannot be executed.
int runTiedChild(const std::filesystem::path& program, const std::vector<std::string>& argv);

} // namespace process
