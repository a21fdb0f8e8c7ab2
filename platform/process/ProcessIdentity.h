#pragma once

#include <cstdint>
#include <optional>

namespace process {

// A process as the system knows it: its id and the moment it started, in the
// system's own units (clock ticks since boot on Linux, the creation time on
// Windows), which are only ever compared. Ids are reused; the pair is not, so
// anything remembered about a process is remembered as this pair.
struct ProcessIdentity {
    int pid = 0;
    std::uint64_t startTime = 0;

    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// The identity of a live process, or nothing if there is none with that id.
std::optional<ProcessIdentity> identifyProcess(int pid);

// True while the very process of the identity exists and has not exited
// (an exited process waiting to be reaped does not count).
bool isRunning(const ProcessIdentity& identity);

// Ends the process of the identity by force, if it still runs: the process
// is held before its start time is compared, so a process that ends and whose
// id is reused in between is never hit. Returns whether it was ended.
bool endProcess(const ProcessIdentity& identity);

} // namespace process
