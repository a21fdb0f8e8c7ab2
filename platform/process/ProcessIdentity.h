#pragma once

#include <cstdint>
#include <optional>

namespace process {

// A process as the kernel knows it: its id and the moment it started (clock
// ticks since boot). Ids are reused; the pair is not, so anything remembered
// about a process is remembered as this pair.
struct ProcessIdentity {
    int pid = 0;
    std::uint64_t startTime = 0;

    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

struct ProcessStatus {
    char state = '?';
    int parentPid = 0;
    std::uint64_t startTime = 0;
};

std::optional<ProcessStatus> readProcessStatus(int pid);

// The identity of a live process, or nothing if there is none with that id.
std::optional<ProcessIdentity> identifyProcess(int pid);

// True while the very process of the identity exists and has not exited
// (an exited process waiting to be reaped does not count).
bool isRunning(const ProcessIdentity& identity);

// Sends the signal to the process only while it is still the one the check
// accepts. The process is pinned with a pidfd before the check, so a process
// that ends and whose id is reused in between is never hit. Returns whether
// the signal was delivered.
template <typename Check> bool signalIf(int pid, int signal, Check&& stillTheOne);

// Sends the signal to the process of the identity if it still runs.
bool signalProcess(const ProcessIdentity& identity, int signal);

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
