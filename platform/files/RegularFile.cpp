#include "platform/files/RegularFile.h"

#include "platform/files/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {

namespace {

struct Named {
    Kind kind;
    std::string_view name;
};

constexpr Named Names[] = {
    {Kind::Missing, "missing"},
    {Kind::Regular, "a regular file"},
    {Kind::Folder, "a folder"},
    {Kind::Pipe, "a pipe (FIFO)"},
    {Kind::CharacterDevice, "a device"},
    {Kind::BlockDevice, "a block device"},
    {Kind::Socket, "a socket"},
    {Kind::Other, "not a regular file"},
};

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

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

} // namespace

std::string_view kindName(Kind kind)
{
    for (const Named& n : Names) {
        if (n.kind == kind)
            return n.name;
    }
    return "not a regular file";
}

Kind kindOf(const std::filesystem::path& path)
{
    struct stat info { };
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
        const int error = errno;
        const auto cause = error == ENOENT      ? ReadError::Cause::Missing
            : error == EACCES || error == EPERM ? ReadError::Cause::Denied
                                                : ReadError::Cause::Failed;
        if (cause == ReadError::Cause::Missing)
            throw ReadError(cause, "The file " + quoted(shown()) + " does not exist.");
        throw ReadError(
            cause, "The file " + quoted(shown()) + " could not be opened for reading: " + std::strerror(error) + ".");
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0) {
        throw ReadError(ReadError::Cause::Failed,
            "The file " + quoted(shown()) + " could not be looked at: " + std::strerror(errno) + ".");
    }
    const Kind kind = kindOfMode(info.st_mode);
    if (kind != Kind::Regular) {
        throw ReadError(ReadError::Cause::NotRegular,
            quoted(shown()) + " is " + std::string(kindName(kind)) + ", not a regular file, so it is not read.");
    }

    // One byte past the limit tells a file of exactly limit bytes from a
    // longer one. Read in chunks until a read returns nothing: the size fstat
    // reports is not trusted (a file may grow, or report 0 as the files of
    // /proc do). Only a read that came back short holding exactly that size
    // ends it sooner: the file had that size when looked at and no more when
    // read, so a file read once a second costs one read, not two.
    Prefix prefix;
    const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    char chunk[64 * 1024];
    while (prefix.bytes.size() <= limit) {
        const std::size_t wanted = std::min(sizeof chunk, limit + 1 - prefix.bytes.size());
        const ssize_t n = ::read(fd.get(), chunk, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            throw ReadError(ReadError::Cause::Failed,
                "The file " + quoted(shown()) + " could not be read: " + std::strerror(errno) + ".");
        }
        if (n == 0)
            break;
        prefix.bytes.append(chunk, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < wanted && size != 0 && prefix.bytes.size() == size)
            break;
    }
    prefix.whole = prefix.bytes.size() <= limit;
    if (!prefix.whole)
        prefix.bytes.resize(limit);
    return prefix;
}

} // namespace

Prefix readRegularFile(const std::filesystem::path& path, std::size_t limit)
{
    return readAt(AT_FDCWD, path, limit, [&] { return path; });
}

Folder::Folder(const std::filesystem::path& path)
    : m_path(path)
    , m_fd(::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

Folder::Folder(Folder&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_fd(std::exchange(other.m_fd, -1))
{
}

Folder::~Folder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::filesystem::path Folder::path() const
{
    std::error_code error;
    if (m_fd >= 0) {
        const std::filesystem::path now = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(m_fd), error);
        if (!error)
            return now;
    }
    return m_path;
}

Prefix readRegularFile(const Folder& folder, const std::filesystem::path& name, std::size_t limit)
{
    if (folder.m_fd < 0)
        return readRegularFile(folder.m_path / name, limit);
    return readAt(folder.m_fd, name, limit, [&] { return folder.path() / name; });
}

std::string sizeText(std::size_t bytes)
{
    constexpr std::pair<std::size_t, std::string_view> Units[] = {
        {1u << 30, "GiB"}, {1u << 20, "MiB"}, {1u << 10, "KiB"}};
    for (const auto& [size, unit] : Units) {
        if (bytes >= size && bytes % size == 0)
            return std::to_string(bytes / size) + " " + std::string(unit);
    }
    return std::to_string(bytes) + " bytes";
}

} // namespace files
