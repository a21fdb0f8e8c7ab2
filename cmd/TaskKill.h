#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace cmd {

// The image name of a process: the file name of its executable (what
// /proc/<pid>/comm would give, but never cut at 15 characters), or the file
// name of its argv[0] when the executable cannot be read. Empty if the process
// is gone.
std::string processImageName(int pid);

// True if all of the process's user ids (real, effective, saved) are uid.
bool processBelongsTo(int pid, uid_t uid);

struct KillResult {
    std::vector<int> ended; // ids of processes that got the signal
    std::vector<int> refused; // matching processes the signal could not reach
};

// Sends the signal to every process of the user uid whose image name is
// imageName ("X.exe" read as X), except the process exceptPid. A process of
// any other user is never touched, even when the caller could signal it.
KillResult killByImageName(std::string_view imageName, int signal, uid_t uid, int exceptPid);

} // namespace cmd
