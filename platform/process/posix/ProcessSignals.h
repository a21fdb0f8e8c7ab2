#pragma once

// POSIX only, for what runs on POSIX alone (the interpreter stand-in, the
// tests' reaper): a process's status line and signals to a pinned process.

#include <cstdint>
#include <optional>

namespace process {

struct ProcessStatus {
    char state = '?';
    int parentPid = 0;
    std::uint64_t startTime = 0;
};

std::optional<ProcessStatus> readProcessStatus(int pid);

// Sends the signal to the process only while it is still the one the check
// accepts. The process is pinned with a pidfd before the check, so a process
// that ends and whose id is reused in between is never hit. Returns whether
// the signal was delivered.
template <typename Check> bool signalIf(int pid, int signal, Check&& stillTheOne);

namespace detail {
int openProcessHandle(int pid); // -1 if the process is gone; -2 if pidfds are unavailable
bool sendThroughHandle(int handle, int pid, int signal);
void closeProcessHandle(int handle);
} // namespace detail

template <typename Check> bool signalIf(int pid, int signal, Check&& stillTheOne)
{
    const int handle = detail::openProcessHandle(pid);
    if (handle == -1)
        return false;
    bool sent = false;
    if (stillTheOne(pid))
        sent = detail::sendThroughHandle(handle, pid, signal);
    detail::closeProcessHandle(handle);
    return sent;
}

} // namespace process
