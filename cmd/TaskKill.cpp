#include "cmd/TaskKill.h"

#include "platform/process/CommandLine.h"
#include "platform/process/ProcessIdentity.h"
#include "platform/process/posix/ProcessSignals.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace cmd {

namespace fs = std::filesystem;

namespace {

std::string procPath(int pid, const char* entry) { return "/proc/" + std::to_string(pid) + "/" + entry; }

std::vector<int> allProcessIds()
{
    std::vector<int> pids;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const long pid = std::strtol(name.c_str(), &end, 10);
        if (!name.empty() && *end == '\0' && pid > 0)
            pids.push_back(int(pid));
    }
    return pids;
}

// Whether path, as it stands, is the file the process runs.
bool namesRunningFile(int pid, const fs::path& path)
{
    struct stat running { };
    struct stat named { };
    return ::stat(procPath(pid, "exe").c_str(), &running) == 0 && ::stat(path.c_str(), &named) == 0 &&
        running.st_dev == named.st_dev && running.st_ino == named.st_ino;
}

bool isCandidate(int pid, std::string_view programName, uid_t uid)
{
    return processBelongsTo(pid, uid) && process::programNameFromImage(processImageName(pid)) == programName;
}

} // namespace

std::string processImageName(int pid)
{
    std::error_code error;
    fs::path exe = fs::read_symlink(procPath(pid, "exe"), error);
    if (!error) {
        std::string name = exe.filename().string();
        // An executable replaced while running shows as "name (deleted)". The
        // suffix is dropped only when the file is really gone: a program
        // whose file is literally named so is not the program without it.
        constexpr std::string_view deleted = " (deleted)";
        if (name.size() > deleted.size() && name.ends_with(deleted) && !namesRunningFile(pid, exe))
            name.resize(name.size() - deleted.size());
        return name;
    }
    std::ifstream cmdline(procPath(pid, "cmdline"));
    std::string argv0;
    if (cmdline && std::getline(cmdline, argv0, '\0') && !argv0.empty())
        return fs::path(argv0).filename().string();
    return {};
}

bool processBelongsTo(int pid, uid_t uid)
{
    std::ifstream status(procPath(pid, "status"));
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("Uid:"))
            continue;
        std::istringstream ids(line.substr(4));
        long long real = -1, effective = -1, saved = -1;
        ids >> real >> effective >> saved;
        return ids && real == uid && effective == uid && saved == uid;
    }
    return false;
}

KillResult killByImageName(std::string_view imageName, int signal, uid_t uid, int exceptPid)
{
    const std::string programName = process::programNameFromImage(imageName);
    KillResult result;
    if (programName.empty())
        return result;
    for (const int pid : allProcessIds()) {
        if (pid == exceptPid || !isCandidate(pid, programName, uid))
            continue;
        const auto status = process::readProcessStatus(pid);
        if (!status || status->state == 'Z')
            continue;
        // Checked again once the process is pinned: its id may have been
        // reused by a process of another user or another program meanwhile.
        if (process::signalIf(pid, signal, [&](int) { return isCandidate(pid, programName, uid); }))
            result.ended.push_back(pid);
        else if (process::identifyProcess(pid))
            result.refused.push_back(pid);
    }
    return result;
}

} // namespace cmd
