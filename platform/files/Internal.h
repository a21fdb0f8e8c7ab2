#pragma once

// What the POSIX and the Windows implementations share; not for callers.

#include "platform/files/RegularFile.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace files::detail {

// shownPath in double quotes.
std::string quoted(const std::filesystem::path& path);
// The same, a relative path named from the current folder, so that a message
// says where the file is.
std::string quotedFromHere(const std::filesystem::path& path);

// A name for a temporary file beside target: a dot, target's name, a dot and
// six random letters or digits, so that nothing that looks for target's kind
// of file by its ending (a session's .desktop entries) takes it up.
std::filesystem::path temporaryBeside(const std::filesystem::path& target);

// Reads at most limit bytes through read(buffer, wanted), which returns how
// many it got (0 at the end) and throws on a failure. size is what the file
// reported it holds (0: unknown); see readRegularFile for why it is only a hint.
Prefix readBounded(std::size_t limit, std::size_t size, const std::function<std::size_t(char*, std::size_t)>& read);

} // namespace files::detail
