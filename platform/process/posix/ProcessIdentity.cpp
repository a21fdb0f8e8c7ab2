/*
 * Reads a process's state and start time from /proc and uses them to tell a live process from a
 * later one with the same id. The other functions build on readProcessStatus: identifyProcess
 * discards exited processes, isRunning compares the result with a remembered identity, and
 * endProcess hands that comparison to signalIf, which makes it between opening the handle and
 * signalling.
 */
#include "platform/process/ProcessIdentity.h"

#include "platform/process/posix/ProcessSignals.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace process {

std::optional<ProcessStatus> readProcessStatus(int pid)
{
    if (pid <= 0)
        return std::nullopt;
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!file || !std::getline(file, text))
        return std::nullopt;
    // The command name in parentheses may itself hold blanks and parentheses;
    // the fields after the last ')' are plain numbers.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    // For "42 (a) b) S 7 ..." the text left is " S 7 ...", giving state S and parent 7.
    std::istringstream fields(text.substr(close + 1));
    ProcessStatus status;
    fields >> status.state >> status.parentPid;
    // Fields 5 to 21 come before the start time (field 22).
    std::string skipped;
    for (int field = 5; field <= 21; ++field)
        fields >> skipped;
    fields >> status.startTime;
    // A failed stream stays failed, so this one test covers every read above, including a line
    // that ends early.
    if (!fields)
        return std::nullopt;
    return status;
}

std::optional<ProcessIdentity> identifyProcess(int pid)
{
    const auto status = readProcessStatus(pid);
    // Exited processes are filtered here and not in readProcessStatus, because startDetached needs
    // the start time even of a program that ended at once.
    if (!status || status->state == 'Z' || status->state == 'X')
        return std::nullopt;
    return ProcessIdentity{pid, status->startTime};
}

bool isRunning(const ProcessIdentity& identity)
{
    const auto now = identifyProcess(identity.pid);
    return now && *now == identity;
}

bool endProcess(const ProcessIdentity& identity)
{
    return signalIf(identity.pid, SIGKILL, [&](int) { return isRunning(identity); });
}

namespace detail {

int openProcessHandle(int pid)
{
#ifdef SYS_pidfd_open
    const long handle = ::syscall(SYS_pidfd_open, pid, 0);
    if (handle >= 0)
        return int(handle);
    // Only a kernel without the call leads to the fallback; any other error counts as the process
    // being gone.
    if (errno != ENOSYS)
        return -1;
#endif
    // Kernels before 5.3: fall back to checking and signalling by id.
    return ::kill(pid, 0) == 0 || errno == EPERM ? -2 : -1;
}

bool sendThroughHandle(int handle, int pid, int signal)
{
#ifdef SYS_pidfd_send_signal
    // The -2 of the fallback is negative too, so it skips this branch and the signal goes by id.
    if (handle >= 0)
        return ::syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0) == 0;
#endif
    return ::kill(pid, signal) == 0;
}

void closeProcessHandle(int handle)
{
    if (handle >= 0)
        ::close(handle);
}

} // namespace detail

} // namespace process
