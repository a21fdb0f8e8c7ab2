#pragma once

#include "platform/process/ProcessIdentity.h"

#include <filesystem>
#include <string>
#include <vector>

namespace process {

// Starts a program that belongs to nobody: it runs in a session of its own
// with standard input from /dev/null, so it outlives its starter, ignores the
// starter's terminal, and is reaped by the system rather than left as a
// zombie of the starter (it is started through a short-lived intermediate
// process that is reaped before this returns). argv[0] is passed as given.
// Returns once the program is executing; throws LaunchError, naming the
// program, if it cannot be executed or workingDir cannot be entered. An empty
// workingDir leaves the program in the starter's current folder, whatever its
// name.
ProcessIdentity startDetached(const std::filesystem::path& program, const std::vector<std::string>& argv,
    const std::filesystem::path& workingDir);

// Runs a program as a child tied to this process, in its place for the time
// being: the kernel kills the child when this process dies, by a signal too,
// so that ending this process by force ends what it runs. Waits for the child
// and returns its exit status (128 and the signal's number if a signal ended
// it). The child keeps the standard streams, the current folder and the
// environment, nothing else: signal dispositions and mask are reset and the
// other descriptors closed. argv[0] is passed as given. Throws LaunchError,
// naming the program, if it cannot be executed.
int runTiedChild(const std::filesystem::path& program, const std::vector<std::string>& argv);

} // namespace process
