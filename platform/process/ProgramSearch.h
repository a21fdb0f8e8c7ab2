#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace process {

// The absolute directories of a PATH value, in order. Empty and relative
// entries are skipped: they would make the search depend on the current
// directory behind the caller's back. An unset PATH gives the usual default.
std::vector<std::filesystem::path> pathDirectories(const char* pathValue);

// Finds the program that a command word names. "X.exe" names X. A word with a
// slash is a path, taken relative to workingDir; a bare name is looked up in
// each of searchDirs in order. Only executable regular files count.
std::optional<std::filesystem::path> findProgram(std::string_view word,
    const std::vector<std::filesystem::path>& searchDirs, const std::filesystem::path& workingDir);

bool isExecutableFile(const std::filesystem::path& file);

// The folder that holds the running program's executable, as it is named now
// (a folder renamed or moved while the program runs is followed), in the
// bytes of its name; empty, the current folder, where the system does not
// tell.
std::filesystem::path programFolder();

} // namespace process
