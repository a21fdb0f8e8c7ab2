#include "platform/forms/TextOutput.h"

#include "platform/forms/RunTimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

QByteArray TextOutput::encode(const QString& text) { return text.toUtf8(); }

void TextOutput::printLine(const QString& path, const QString& value)
{
    if (QFileInfo(path).isDir()) {
        throw RunTimeError(RunTimeError::PathFileAccessError,
            QStringLiteral("\"%1\" is a folder, so no file of that name can be written.").arg(shown(path)));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw RunTimeError(numberFor(file.error()),
            QStringLiteral("The file \"%1\" could not be written: %2. Its folder must let a new file "
                           "be made in it.")
                .arg(shown(path), file.errorString()));
    }
    const QByteArray bytes = encode(value) + QByteArrayLiteral("\r\n");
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
