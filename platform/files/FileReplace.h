#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

class WriteError : public std::runtime_error {
public:
    WriteError(int error, bool kept, const std::string& message)
        : std::runtime_error(message)
        , m_error(error)
        , m_kept(kept)
    {
    }

    // The system's error number (errno) of the step that failed; 0 when the
    // path names something other than a regular file.
    int error() const { return m_error; }
    // True when the file is as it was before, byte for byte.
    bool kept() const { return m_kept; }

private:
    int m_error;
    bool m_kept;
};

struct ReplaceOptions {
    // The new file's permission bits. Unset: an existing file keeps its own,
    // a new one gets 0666 less the umask, as a plain create does.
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
// byte. A link is followed and the file it names is replaced; the link stays.
// Only a regular file or a missing one is replaced: a path that names a
// folder, a pipe or a device (also through a link) is refused unchanged.
// Throws WriteError naming the file and the step's cause.
void replaceFile(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options = {});

} // namespace files
