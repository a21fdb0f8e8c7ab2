#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace process {

// The absolute directories of a PATH value (UTF-8 on Windows), in order,
// split at the system's list separator (':' on POSIX, ';' on Windows). Empty
// and relative entries are skipped: they would make the search depend on the
// current directory behind the caller's back. An unset PATH gives the usual
// default on POSIX and nothing on Windows.
std::vector<std::filesystem::path> pathDirectories(const char* pathValue);

// pathDirectories of this process's PATH.
std::vector<std::filesystem::path> searchPath();

// Finds the program that a command word names. A word with a directory
// separator is a path, taken relative to workingDir; a bare name is looked up
// in each of searchDirs in order. On POSIX "X.exe" names X, and only
// executable regular files count; on Windows a name without an extension gets
// ".exe", as CreateProcess gives it, and any regular file counts.
std::optional<std::filesystem::path> findProgram(std::string_view word,
    const std::vector<std::filesystem::path>& searchDirs, const std::filesystem::path& workingDir);

bool isExecutableFile(const std::filesystem::path& file);

// Whether a command word names the command interpreter: "cmd" or "cmd.exe"
// (on Windows in any letter case, as names of files are there).
bool namesInterpreter(std::string_view word);

// The one folder the command interpreter is taken from, so that another of
// that name elsewhere is never run in its place: on POSIX programDir, which
// holds the stand-in beside the programs; on Windows the system folder, which
// holds the system's own.
std::filesystem::path interpreterFolder(const std::filesystem::path& programDir);

// The folder that holds the running program's executable, as it is named now
// (on Linux a folder renamed or moved while the program runs is followed), in
// the bytes of its name; empty, the current folder, where the system does not
// tell.
std::filesystem::path programFolder();

} // namespace process
