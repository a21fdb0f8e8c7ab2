/*
 * Ends every process a test program has started, including those started by its children.
 * becomeReaper has to run first, because it sets up the tracking that endAllChildren relies on: a
 * job object on Windows, the subreaper role on Linux. endAllChildren then kills in repeated passes
 * until nothing is left or 20 seconds have gone by, and it returns without reporting which of the
 * two happened.
 */
#include "tests/support/ChildReaper.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <vector>
#include <windows.h>
#else
#include "platform/process/posix/ProcessSignals.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace test_support {

#ifdef _WIN32

namespace {

// The test program's job: every process it starts joins it, and the system
// kills them all when the test program ends and the job's handle closes.
HANDLE testJob = nullptr;

std::vector<DWORD> processesInJob()
{
    std::vector<char> buffer(sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) + 1024 * sizeof(ULONG_PTR));
    auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
    if (!testJob ||
        !::QueryInformationJobObject(testJob, JobObjectBasicProcessIdList, list, DWORD(buffer.size()), nullptr))
        return {};
    std::vector<DWORD> ids;
    // The ids are pointer-sized in the list, while OpenProcess takes a DWORD, hence the narrowing.
    for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i)
        ids.push_back(DWORD(list->ProcessIdList[i]));
    return ids;
}

} // namespace

void becomeReaper()
{
    testJob = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!testJob || !::SetInformationJobObject(testJob, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !::AssignProcessToJobObject(testJob, ::GetCurrentProcess()))
        throw std::runtime_error("cannot make the test program's job");
}

void endAllChildren()
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        bool others = false;
        for (const DWORD id : processesInJob()) {
            // This process belongs to the job too, so without the skip it would terminate itself.
            if (id == ::GetCurrentProcessId())
                continue;
            // Set even when the process cannot be opened, so that the next pass tries it again.
            others = true;
            if (const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
                ::TerminateProcess(process, 1);
                ::CloseHandle(process);
            }
        }
        if (!others || std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(5ms);
    }
}

#else

// Orphaned descendants now get this process as their parent instead of init, which lets the parent
// check in endAllChildren find them.
void becomeReaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

void endAllChildren()
{
    using namespace std::chrono_literals;
    // Killing a child hands its own children to this process, so go on until
    // none is left; a child that cannot be killed stops the wait after a while.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            // Entries such as "self" or "meminfo" are not processes, and std::stoi would throw on
            // them.
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const auto status = process::readProcessStatus(std::stoi(name));
            if (status && status->parentPid == ::getpid())
                ::kill(std::stoi(name), SIGKILL);
        }
        pid_t reaped;
        // Zero means children remain but none has exited yet; -1 with ECHILD means none remain. If
        // A started B, the first pass kills A, and B is killed in a later one.
        while ((reaped = ::waitpid(-1, nullptr, WNOHANG)) > 0) { }
        if ((reaped < 0 && errno == ECHILD) || std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(5ms);
    }
}

#endif

} // namespace test_support
