#include "platform/files/FileReplace.h"

#include "platform/files/Internal.h"
#include "platform/files/RegularFile.h"
#include "platform/files/posix/Descriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::strerror(error); }

WriteError::Cause causeOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return WriteError::Cause::Denied;
    case ENOSPC:
    case EDQUOT: return WriteError::Cause::DiskFull;
    case EIO: return WriteError::Cause::DeviceIo;
    default: return WriteError::Cause::Failed;
    }
}

// Writes every byte at offset, going on after a short or interrupted write;
// returns 0, or the errno of the write that failed.
int writeAllAt(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return 0;
}

// The file a link names, followed to its end; the path itself when it is no
// link or a dangling one (which is then replaced by the new file).
fs::path finalTarget(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)))
        return path;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target;
}

struct Temporary {
    int fd = -1;
    fs::path path;
    int error = 0; // why none could be made
};

Temporary makeTemporary(const fs::path& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        Temporary temporary;
        temporary.path = detail::temporaryBeside(target);
        temporary.fd = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (temporary.fd >= 0 || errno != EEXIST) {
            temporary.error = temporary.fd >= 0 ? 0 : errno;
            return temporary;
        }
    }
    return Temporary{-1, {}, EEXIST};
}

WriteError notRegular(const fs::path& path, Kind kind)
{
    return WriteError(WriteError::Cause::NotRegular, 0, true,
        detail::quotedFromHere(path) + " is " + std::string(kindName(kind)) +
            ", not a regular file, so it was not written and nothing "
            "was replaced.");
}

void writeInPlace(const fs::path& path, const fs::path& target, std::string_view bytes)
{
    const Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        throw WriteError(causeOf(error), error, true,
            "The file " + detail::quotedFromHere(path) + " could not be written: " + reason(error) +
                ". Its folder must let a new file be made in it, or the file itself must be writable.");
    }
    struct stat info { };
    if (::fstat(file.get(), &info) == 0 && !S_ISREG(info.st_mode))
        throw notRegular(path, kindOf(target));
    // The new bytes go over the old ones before anything is cut off, so a
    // write refused at once (a full disk) leaves the old content whole.
    int error = writeAllAt(file.get(), bytes, 0);
    const char* step = "write";
    if (error == 0 && ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) {
        error = errno;
        step = "truncate";
    }
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
        step = "sync";
    }
    if (error != 0) {
        throw WriteError(causeOf(error), error, false,
            "The file " + detail::quotedFromHere(path) + " could not be written in place (" + step +
                "): " + reason(error) + ". It may hold part of the new content.");
    }
}

} // namespace

void replaceFile(const fs::path& path, std::string_view bytes, const ReplaceOptions& options)
{
    const fs::path target = finalTarget(path);
    struct stat old { };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw notRegular(path, kindOf(target));

    Temporary temporary = makeTemporary(target);
    if (temporary.fd < 0) {
        const int error = temporary.error;
        if (options.inPlaceWhereFolderRefuses && exists && (error == EACCES || error == EPERM))
            return writeInPlace(path, target, bytes);
        throw WriteError(causeOf(error), error, true,
            "The file " + detail::quotedFromHere(path) + " could not be written: no new file can be made beside it (" +
                reason(error) + "). Its old content is kept.");
    }

    Descriptor file(temporary.fd);
    int error = writeAllAt(file.get(), bytes, 0);
    const unsigned mode = options.mode ? *options.mode : exists ? (old.st_mode & 07777) : 0;
    // A new file without a mode asked for keeps what the create gave it:
    // 0666 less the umask.
    if (error == 0 && (options.mode || exists) && ::fchmod(file.get(), static_cast<mode_t>(mode)) != 0)
        error = errno;
    if (error == 0 && ::fsync(file.get()) != 0)
        error = errno;
    if (error == 0 && file.close() != 0)
        error = errno;
    if (error == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.path.c_str());
        throw WriteError(causeOf(error), error, true,
            "The file " + detail::quotedFromHere(path) + " could not be written: " + reason(error) +
                ". Its old content is kept.");
    }
    // Makes the rename itself last; the new content is in place whatever
    // this says, so a folder that cannot be opened or synced is no failure.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace files
