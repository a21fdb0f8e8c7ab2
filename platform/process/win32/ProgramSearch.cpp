#include "platform/process/ProgramSearch.h"

#include "platform/process/CommandLine.h"
#include "platform/process/win32/System.h"

#include <algorithm>

namespace process {

namespace fs = std::filesystem;

namespace {

// A name of the system's, whose length is asked first: the call returns the
// length it needs (with the closing null) when the buffer is too small, and
// the length it wrote (without it) otherwise; 0 on failure.
template <typename Read> std::wstring systemString(Read read)
{
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = read(text.data(), DWORD(text.size()));
        if (length == 0)
            return {};
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
}

} // namespace

std::vector<fs::path> pathDirectories(const char* pathValue)
{
    const std::string_view value = pathValue ? std::string_view(pathValue) : std::string_view();
    std::vector<fs::path> dirs;
    std::size_t start = 0;
    while (start < value.size()) {
        const std::size_t end = std::min(value.find(';', start), value.size());
        const fs::path dir(win32::toWide(value.substr(start, end - start)));
        if (dir.is_absolute())
            dirs.push_back(dir);
        start = end + 1;
    }
    return dirs;
}

std::vector<fs::path> searchPath()
{
    const std::wstring value =
        systemString([](wchar_t* buffer, DWORD size) { return ::GetEnvironmentVariableW(L"PATH", buffer, size); });
    if (value.empty())
        return {};
    return pathDirectories(win32::toUtf8(value).c_str());
}

bool isExecutableFile(const fs::path& file)
{
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<fs::path> findProgram(
    std::string_view word, const std::vector<fs::path>& searchDirs, const fs::path& workingDir)
{
    if (word.empty())
        return std::nullopt;
    fs::path name(win32::toWide(word));
    if (!name.has_extension())
        name += L".exe";
    if (word.find_first_of("/\\:") != std::string_view::npos) {
        // An absolute name, or one on another drive, replaces workingDir.
        const fs::path candidate = workingDir / name;
        return isExecutableFile(candidate) ? std::optional(candidate.lexically_normal()) : std::nullopt;
    }
    for (const fs::path& dir : searchDirs) {
        const fs::path candidate = dir / name;
        if (isExecutableFile(candidate))
            return candidate.lexically_normal();
    }
    return std::nullopt;
}

bool namesInterpreter(std::string_view word)
{
    return equalsIgnoringCase(word, "cmd") || equalsIgnoringCase(word, "cmd.exe");
}

fs::path interpreterFolder(const fs::path&)
{
    return systemString([](wchar_t* buffer, DWORD size) { return ::GetSystemDirectoryW(buffer, size); });
}

fs::path programFolder()
{
    // GetModuleFileNameW returns the buffer's size, not the size it needs,
    // when the name does not fit.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

} // namespace process
