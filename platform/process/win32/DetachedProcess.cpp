#include "platform/process/DetachedProcess.h"

#include "platform/process/CommandLine.h"
#include "platform/process/LaunchError.h"
#include "platform/process/win32/System.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace process {

namespace fs = std::filesystem;

namespace {

using win32::Handle;

std::string describe(const fs::path& program, const fs::path& workingDir, DWORD error)
{
    std::string text = "cannot start \"" + program.string() + "\": ";
    // CreateProcessW names no culprit: a folder that is not there is told
    // apart from a program that cannot run by looking.
    std::error_code ignored;
    if (!workingDir.empty() && !fs::is_directory(workingDir, ignored))
        text += "cannot enter the working directory \"" + workingDir.string() + "\": ";
    return text + win32::systemMessage(error);
}

// The standard handles this process has that a child can inherit (a GUI
// program may have none); each once.
std::vector<HANDLE> inheritableStandardHandles()
{
    std::vector<HANDLE> handles;
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = ::GetStdHandle(which);
        DWORD flags = 0;
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetHandleInformation(handle, &flags) &&
            (flags & HANDLE_FLAG_INHERIT) != 0 && std::find(handles.begin(), handles.end(), handle) == handles.end())
            handles.push_back(handle);
    }
    return handles;
}

// An attribute list that lets the child inherit exactly the handles given.
class InheritedHandles {
public:
    explicit InheritedHandles(std::vector<HANDLE> handles)
        : m_handles(std::move(handles))
    {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        m_storage.resize(size);
        m_list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_storage.data());
        if (!::InitializeProcThreadAttributeList(m_list, 1, 0, &size))
            throw LaunchError("cannot prepare the handles a child inherits: " + win32::systemMessage(::GetLastError()));
        if (!::UpdateProcThreadAttribute(m_list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, m_handles.data(),
                m_handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
            const DWORD error = ::GetLastError();
            ::DeleteProcThreadAttributeList(m_list);
            throw LaunchError("cannot prepare the handles a child inherits: " + win32::systemMessage(error));
        }
    }
    ~InheritedHandles() { ::DeleteProcThreadAttributeList(m_list); }
    InheritedHandles(const InheritedHandles&) = delete;
    InheritedHandles& operator=(const InheritedHandles&) = delete;

    LPPROC_THREAD_ATTRIBUTE_LIST list() const { return m_list; }

private:
    std::vector<HANDLE> m_handles;
    std::vector<char> m_storage;
    LPPROC_THREAD_ATTRIBUTE_LIST m_list = nullptr;
};

} // namespace

ProcessIdentity startDetached(const fs::path& program, const std::vector<std::string>& argv, const fs::path& workingDir)
{
    std::wstring commandLine = win32::toWide(joinCommandLine(argv));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    // A console of its own, hidden as the first window is, rather than the
    // starter's console (which its ending or Ctrl+C would take down) or none
    // (for which every console program the interpreter runs would open a
    // visible one); a group of its own for the console's Ctrl+Break.
    const DWORD flags = CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
            workingDir.empty() ? nullptr : workingDir.c_str(), &startup, &started))
        throw LaunchError(describe(program, workingDir, ::GetLastError()));
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    // Read while the handle is held, so even a program that ended at once
    // has its own creation time, not that of a process that took its id.
    return ProcessIdentity{int(started.dwProcessId), win32::creationTime(process.get())};
}

int runTiedChild(const fs::path& program, const std::vector<std::string>& argv)
{
    // The job's only handle is this one, which no child inherits: the system
    // closes it when this process ends, however it ends, and the job then
    // kills the child.
    const Handle job(::CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job.valid() ||
        !::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
        throw LaunchError("cannot start \"" + program.string() +
            "\": cannot make a job for it: " + win32::systemMessage(::GetLastError()));

    // Standard handles that are not inheritable (a console's, a GUI
    // program's none) reach the child by the system's defaults instead.
    std::vector<HANDLE> standard = inheritableStandardHandles();
    const bool inherit = !standard.empty();
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    std::optional<InheritedHandles> inherited;
    DWORD flags = CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT;
    if (inherit) {
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        startup.StartupInfo.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
        startup.StartupInfo.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        inherited.emplace(std::move(standard));
        startup.lpAttributeList = inherited->list();
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }

    std::wstring commandLine = win32::toWide(joinCommandLine(argv));
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that not even its first steps run
    // untied.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, inherit ? TRUE : FALSE, flags, nullptr,
            nullptr, &startup.StartupInfo, &started))
        throw LaunchError(describe(program, {}, ::GetLastError()));
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    const auto fail = [&](const char* step) {
        const DWORD error = ::GetLastError();
        ::TerminateProcess(process.get(), 1);
        return LaunchError("cannot start \"" + program.string() + "\": " + step + ": " + win32::systemMessage(error));
    };
    if (!::AssignProcessToJobObject(job.get(), process.get()))
        throw fail("cannot tie it to this process");
    if (::ResumeThread(thread.get()) == DWORD(-1))
        throw fail("cannot let it run");
    DWORD status = 0;
    if (::WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.get(), &status))
        throw fail("cannot wait for it");
    return int(status);
}

} // namespace process
