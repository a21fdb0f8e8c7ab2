#include "platform/forms/TextOutput.h"

#include "platform/files/RegularFile.h"
#include "platform/forms/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

RunTimeError::Number numberFor(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::PermissionsError: return RunTimeError::PermissionDenied;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: return RunTimeError::DeviceIoError;
    default: return RunTimeError::PathFileAccessError;
    }
}

RunTimeError notRegular(const QString& path, files::Kind kind)
{
    return RunTimeError(RunTimeError::PathFileAccessError,
        QStringLiteral("\"%1\" is %2, not a regular file, so it was not written and nothing was replaced.")
            .arg(shown(path), QString::fromLatin1(files::kindName(kind))));
}

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Truncates and rewrites the file where it lies, for a folder that lets no
// temporary file be made beside it. A reader may then see the file empty or
// half written for a moment; the next read sees it whole. Returns false,
// with nothing changed, if the file cannot be opened for writing.
bool writeInPlace(const QString& path, const QByteArray& bytes)
{
    const Descriptor file{::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return false;
    struct stat info { };
    if (::fstat(file.fd, &info) == 0 && !S_ISREG(info.st_mode))
        throw notRegular(path, files::kindOf(QFile::encodeName(path).toStdString()));
    const auto failed = [&](const char* step) {
        return RunTimeError(RunTimeError::DeviceIoError,
            QStringLiteral("The file \"%1\" could not be written in place (%2): %3. It may have lost its old content.")
                .arg(shown(path), QString::fromLatin1(step), QString::fromLocal8Bit(std::strerror(errno))));
    };
    if (::ftruncate(file.fd, 0) != 0)
        throw failed("truncate");
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw failed("write");
        done += n;
    }
    if (::fsync(file.fd) != 0)
        throw failed("sync");
    return true;
}

} // namespace

QByteArray TextOutput::encode(const QString& text) { return text.toUtf8(); }

void TextOutput::printLine(const QString& path, const QString& value)
{
    // Links are followed: a link to a regular file is written through, as
    // editors do, but a device, a pipe or a folder is never replaced.
    const files::Kind kind = files::kindOf(QFile::encodeName(path).toStdString());
    if (kind != files::Kind::Missing && kind != files::Kind::Regular)
        throw notRegular(path, kind);
    const QByteArray bytes = encode(value) + QByteArrayLiteral("\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (kind == files::Kind::Regular && writeInPlace(path, bytes))
            return;
        throw RunTimeError(numberFor(file.error()),
            QStringLiteral("The file \"%1\" could not be written: %2. Its folder must let a new file "
                           "be made in it, or the file itself must be writable.")
                .arg(shown(path), file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const auto number = numberFor(file.error());
        const QString reason = file.errorString();
        file.cancelWriting();
        throw RunTimeError(number,
            QStringLiteral("The file \"%1\" could not be written: %2. Its old content is "
                           "kept.")
                .arg(shown(path), reason));
    }
}

} // namespace forms
