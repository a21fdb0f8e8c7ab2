#include "platform/forms/TextFile.h"

#include "platform/forms/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace forms {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

QByteArray TextFile::readAllBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        throw RunTimeError(
            RunTimeError::FileNotFound, QStringLiteral("The file \"%1\" does not exist.").arg(shown(path)));
    }
    if (info.isDir()) {
        throw RunTimeError(
            RunTimeError::PathFileAccessError, QStringLiteral("\"%1\" is a folder, not a file.").arg(shown(path)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const auto number = file.error() == QFileDevice::PermissionsError ? RunTimeError::PermissionDenied
                                                                          : RunTimeError::PathFileAccessError;
        throw RunTimeError(number,
            QStringLiteral("The file \"%1\" could not be opened for reading: %2.")
                .arg(shown(path), file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw RunTimeError(RunTimeError::DeviceIoError,
            QStringLiteral("The file \"%1\" could not be read: %2.").arg(shown(path), file.errorString()));
    }
    return bytes;
}

QString TextFile::decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030");
    if (!gb18030.isValid())
        return text;
    return gb18030.decode(bytes);
}

QString TextFile::readAll(const QString& path) { return decode(readAllBytes(path)); }

} // namespace forms
