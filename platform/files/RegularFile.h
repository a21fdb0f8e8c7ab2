#pragma once

#include <cstddef>
#include <cstdint>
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
// and, for one that is not a regular file, what it is. On Windows the file is
// opened sharing read, write and delete, so a writer may replace it meanwhile;
// a folder, a console, a pipe or any device is refused; a link is followed.
Prefix readRegularFile(const std::filesystem::path& path, std::size_t limit);

// A folder held open, so that the files in it are found through the folder
// itself: a folder renamed or moved while it is held is followed. Where it
// cannot be opened (it is gone, or may not be listed), its files are looked
// up by its path instead. On Windows the folder is held sharing delete, so it
// can still be renamed; a plain name below it is opened relative to the held
// folder (NtCreateFile with the folder as the name's root), any other name
// under the path the folder has now.
class Folder {
public:
    explicit Folder(const std::filesystem::path& path);
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&&) = delete;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    // Where the folder is now, for a message or for a call that needs a path.
    std::filesystem::path path() const;

private:
    friend Prefix readRegularFile(const Folder&, const std::filesystem::path&, std::size_t);

    std::filesystem::path m_path; // as given
    // The open folder: a descriptor on POSIX, a HANDLE on Windows; -1 (also
    // INVALID_HANDLE_VALUE) when it could not be opened.
    std::intptr_t m_handle;
};

// The same for the file name in folder; a message names it where the folder
// is now.
Prefix readRegularFile(const Folder& folder, const std::filesystem::path& name, std::size_t limit);

// The path as text for a message: its bytes as they are on POSIX, UTF-8 on
// Windows (where narrowing through the code page could fail or lose
// characters).
std::string shownPath(const std::filesystem::path& path);

// "64 KiB", "16 MiB": a bound for a message.
std::string sizeText(std::size_t bytes);

} // namespace files
