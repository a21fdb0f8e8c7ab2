/*
 * Reads regular files up to a limit on POSIX, by path or through a held folder. Both ways of
 * reading end in one routine that opens relative to a folder descriptor, checks the kind on the
 * descriptor it got, then hands a read callback to detail::readBounded. A held folder owns its
 * descriptor and, when that is -1, falls back to the path it was given.
 */
#include "platform/files/RegularFile.h"

#include "platform/files/Internal.h"
#include "platform/files/posix/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {

namespace {

// Expects a mode from stat or fstat, which describe a link's target, so a link has no case of its
// own.
Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISCHR(mode))
        return Kind::CharacterDevice;
    if (S_ISBLK(mode))
        return Kind::BlockDevice;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Other;
}

} // namespace

Kind kindOf(const std::filesystem::path& path)
{
    struct stat info { };
    // Any failure counts as Missing, so a file behind a folder that may not be searched looks the
    // same as one that does not exist.
    if (::stat(path.c_str(), &info) != 0)
        return Kind::Missing;
    return kindOfMode(info.st_mode);
}

namespace {

// Opens name relative to the folder dirFd (AT_FDCWD: the current folder) and
// reads it; shown() names the file in a message.
template <typename Shown>
Prefix readAt(int dirFd, const std::filesystem::path& name, std::size_t limit, const Shown& shown)
{
    // O_NONBLOCK: opening a pipe with no writer, or a device that waits for
    // a carrier, returns at once; the descriptor is then refused by its kind.
    Descriptor fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Saved first, because building the message makes calls that may change errno.
        const int error = errno;
        const auto cause = error == ENOENT      ? ReadError::Cause::Missing
            : error == EACCES || error == EPERM ? ReadError::Cause::Denied
                                                : ReadError::Cause::Failed;
        if (cause == ReadError::Cause::Missing)
            throw ReadError(cause, "The file " + detail::quoted(shown()) + " does not exist.");
        throw ReadError(cause,
            "The file " + detail::quoted(shown()) + " could not be opened for reading: " + std::strerror(error) + ".");
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0) {
        throw ReadError(ReadError::Cause::Failed,
            "The file " + detail::quoted(shown()) + " could not be looked at: " + std::strerror(errno) + ".");
    }
    const Kind kind = kindOfMode(info.st_mode);
    if (kind != Kind::Regular) {
        throw ReadError(ReadError::Cause::NotRegular,
            detail::quoted(shown()) + " is " + std::string(kindName(kind)) +
                ", not a regular file, so it is not read.");
    }
    // A negative st_size would become a huge std::size_t, so it is raised to 0 before the cast.
    const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    // Returns 0 at the end of the file; a read interrupted by a signal is repeated, not reported.
    return detail::readBounded(limit, size, [&](char* buffer, std::size_t wanted) {
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer, wanted);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR) {
                throw ReadError(ReadError::Cause::Failed,
                    "The file " + detail::quoted(shown()) + " could not be read: " + std::strerror(errno) + ".");
            }
        }
    });
}

} // namespace

Prefix readRegularFile(const std::filesystem::path& path, std::size_t limit)
{
    return readAt(AT_FDCWD, path, limit, [&] { return path; });
}

// O_PATH needs no read permission on the folder itself, yet the descriptor still serves openat. An
// empty path becomes ".", since opening "" fails.
Folder::Folder(const std::filesystem::path& path)
    : m_path(path)
    , m_handle(::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

// Leaves -1 behind, so the descriptor is closed once, by the new owner.
Folder::Folder(Folder&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_handle(std::exchange(other.m_handle, -1))
{
}

Folder::~Folder()
{
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

std::filesystem::path Folder::path() const
{
    std::error_code error;
    if (m_handle >= 0) {
        // The kernel keeps this link pointing at the folder's present place, so a rename shows
        // here; without /proc the path as given is returned.
        const std::filesystem::path now =
            std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(m_handle), error);
        if (!error)
            return now;
    }
    return m_path;
}

Prefix readRegularFile(const Folder& folder, const std::filesystem::path& name, std::size_t limit)
{
    if (folder.m_handle < 0)
        return readRegularFile(folder.m_path / name, limit);
    // The folder's path is looked up only when a message needs it. An absolute name ignores the
    // folder, in openat and in the message alike.
    return readAt(static_cast<int>(folder.m_handle), name, limit, [&] { return folder.path() / name; });
}

} // namespace files
