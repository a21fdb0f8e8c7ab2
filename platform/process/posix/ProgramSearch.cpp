/*
 * Resolves a command word to an executable file. pathDirectories turns a PATH value into a list of
 * directories, and findProgram probes either the one path the word spells out or each directory it
 * is given, in order. Nothing is cached, so each call sees the file system as it is then.
 */
#include "platform/process/ProgramSearch.h"

#include "platform/process/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace process {

namespace fs = std::filesystem;

std::vector<fs::path> pathDirectories(const char* pathValue)
{
    // Only a null value gets the default; an empty string yields no directories.
    const std::string_view value =
        pathValue ? std::string_view(pathValue) : std::string_view("/usr/local/bin:/usr/bin:/bin");
    std::vector<fs::path> dirs;
    std::size_t start = 0;
    // With "/a:b:/c" the passes start at 0, 3 and 5 and keep /a and /c. The last entry has no
    // separator, so its end is clamped to the size, 7, and start becomes 8, which ends the loop.
    while (start <= value.size()) {
        const std::size_t end = std::min(value.find(':', start), value.size());
        const fs::path dir(value.substr(start, end - start));
        if (dir.is_absolute())
            dirs.push_back(dir);
        start = end + 1;
    }
    return dirs;
}

std::vector<fs::path> searchPath() { return pathDirectories(std::getenv("PATH")); }

bool isExecutableFile(const fs::path& file)
{
    struct stat info { };
    // A directory can carry execute permission as well, hence the test for a regular file; stat
    // follows symbolic links, so a link to a program counts.
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

std::optional<fs::path> findProgram(
    std::string_view word, const std::vector<fs::path>& searchDirs, const fs::path& workingDir)
{
    const std::string name = programNameFromImage(word);
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string::npos) {
        // An empty workingDir leaves the name relative to the current directory. From /srv/app,
        // "../tool" is returned as /srv/tool.
        const fs::path candidate = fs::path(name).is_absolute() ? fs::path(name) : workingDir / name;
        return isExecutableFile(candidate) ? std::optional(candidate.lexically_normal()) : std::nullopt;
    }
    for (const fs::path& dir : searchDirs) {
        const fs::path candidate = dir / name;
        // A file of that name that cannot be executed does not stop the search; later directories
        // are still tried.
        if (isExecutableFile(candidate))
            return candidate.lexically_normal();
    }
    return std::nullopt;
}

bool namesInterpreter(std::string_view word) { return programNameFromImage(word) == "cmd"; }

fs::path interpreterFolder(const fs::path& programDir) { return programDir; }

fs::path programFolder()
{
    // The kernel names the executable by where it lies now, also after its
    // folder was renamed or moved.
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

} // namespace process
