#include "platform/process/ProcessIdentity.h"

#include "platform/process/win32/System.h"

namespace process {

namespace {

using win32::Handle;

// A process handle pins the process: its id is not reused while one is open.
// An exited process still has a handle until the last one closes; it is not
// running, whatever exit code it left.
std::optional<ProcessIdentity> identifyHeld(HANDLE process, int pid)
{
    if (::WaitForSingleObject(process, 0) != WAIT_TIMEOUT)
        return std::nullopt;
    const std::uint64_t started = win32::creationTime(process);
    if (started == 0)
        return std::nullopt;
    return ProcessIdentity{pid, started};
}

} // namespace

// A process this user may not query or wait for (another user's, a protected
// one) counts as none: nothing here ever acts on such a process.
std::optional<ProcessIdentity> identifyProcess(int pid)
{
    if (pid <= 0)
        return std::nullopt;
    const Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, DWORD(pid)));
    return process.valid() ? identifyHeld(process.get(), pid) : std::nullopt;
}

bool isRunning(const ProcessIdentity& identity)
{
    const auto now = identifyProcess(identity.pid);
    return now && *now == identity;
}

bool endProcess(const ProcessIdentity& identity)
{
    if (identity.pid <= 0)
        return false;
    const Handle process(
        ::OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, DWORD(identity.pid)));
    if (!process.valid() || identifyHeld(process.get(), identity.pid) != identity)
        return false;
    // The exit status taskkill /f leaves.
    return ::TerminateProcess(process.get(), 1) != 0;
}

} // namespace process
