#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

class WriteError : public std::runtime_error {
public:
    // What went wrong in words every system shares; callers map these, not
    // the system's numbers, to their own errors.
    enum class Cause {
        NotRegular, // the path names a folder, a pipe or a device
        Denied, // no permission, or (Windows) the file is held open by another
        DiskFull, // no space left, or a quota reached
        DeviceIo, // the disk reported an input/output error
        Failed, // anything else
    };

    WriteError(Cause cause, int error, bool kept, const std::string& message)
        : std::runtime_error(message)
        , m_cause(cause)
        , m_error(error)
        , m_kept(kept)
    {
    }

    Cause cause() const { return m_cause; }
    // The system's own number for the step that failed: errno on POSIX,
    // GetLastError() on Windows; 0 for NotRegular. For code bound to one
    // system only: portable code asks cause().
    int error() const { return m_error; }
    // True when the file is as it was before, byte for byte.
    bool kept() const { return m_kept; }

private:
    Cause m_cause;
    int m_error;
    bool m_kept;
};

struct ReplaceOptions {
    // The new file's permission bits. Unset: an existing file keeps its own,
    // a new one gets 0666 less the umask, as a plain create does. On Windows
    // only the owner's write bit (0200) counts: a mode without it makes the
    // new file read-only, one with it a writable file; unset, the new file is
    // writable. Whether an existing read-only file may be replaced is the
    // system's to say (Windows refuses it: Denied, kept). The new file's
    // access rights are those a new file in the folder inherits.
    std::optional<unsigned> mode;
    // Where the folder lets no new file be made in it (no write permission)
    // but the file itself is writable, overwrite the file where it lies
    // instead: the new bytes are written over the old from the start, the
    // rest cut off and the file synced. A reader may then see a mix of both
    // for a moment, and a write that fails half way leaves one.
    bool inPlaceWhereFolderRefuses = false;
};

// Replaces the whole content of the file at path with bytes, so that a
// reader at any moment sees either the whole old content or the whole new
// one: the bytes go to a temporary file beside it (a dot name that ends in
// six random characters), and only once every write, the permissions, the
// sync to disk and the close have succeeded is it renamed over the file; the
// folder is synced after. On any failure (a full disk, a quota, an I/O error)
// the temporary file is removed and the file is left as it was, byte for
// byte. On POSIX a link is followed and the file it names is replaced; the
// link stays. On Windows the rename replaces what the path names itself, as
// every rename there does: a link to a file is replaced by the new file and
// the file it named stays as it was. The temporary file is renamed with
// MoveFileExW (replace existing, write through), one rename for a new file and
// an old one alike; a reader that holds the file open without sharing delete
// makes it fail as Denied, with the old file kept. Only a regular file or a
// missing one is replaced: a path that names a folder, a pipe or a device
// (also through a link) is refused unchanged.
// Throws WriteError naming the file and the step's cause.
void replaceFile(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options = {});

} // namespace files
