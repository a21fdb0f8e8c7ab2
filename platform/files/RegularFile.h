#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

// What a path names once links are followed.
enum class Kind { Missing, Regular, Folder, Pipe, CharacterDevice, BlockDevice, Socket, Other };

// Words for a message: "a folder", "a pipe (FIFO)", "a device", ...
std::string_view kindName(Kind kind);

// Follows links; Missing also for a dangling link or a path that cannot be
// looked at.
Kind kindOf(const std::filesystem::path& path);

class ReadError : public std::runtime_error {
public:
    enum class Cause { Missing, NotRegular, Denied, Failed };

    ReadError(Cause cause, const std::string& message)
        : std::runtime_error(message)
        , m_cause(cause)
    {
    }

    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

struct Prefix {
    std::string bytes; // at most the limit asked for
    bool whole = true; // false: the file holds more than the limit
};

// Reads at most limit bytes of a regular file. The file is opened without
// blocking and checked on the open descriptor before any read, so a pipe, a
// device or a folder (also behind a link, also one swapped in between a check
// and the open) is refused instead of hanging or never ending, and a huge or
// sparse file costs no more than limit bytes. Throws ReadError naming the file
// and, for one that is not a regular file, what it is.
Prefix readRegularFile(const std::filesystem::path& path, std::size_t limit);

// "64 KiB", "16 MiB": a bound for a message.
std::string sizeText(std::size_t bytes);

} // namespace files
