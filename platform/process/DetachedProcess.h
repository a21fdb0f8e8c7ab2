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
// program, if it cannot be executed or workingDir cannot be entered.
ProcessIdentity startDetached(const std::filesystem::path& program, const std::vector<std::string>& argv,
    const std::filesystem::path& workingDir);

} // namespace process
