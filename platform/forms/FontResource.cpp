/*
 * Reads a font file whole into memory, within a size limit, and hands the bytes to Qt's font
 * database. Each failure ends in one shared helper that logs a single warning and gives false, so
 * the caller can carry on without the font.
 */
#include "platform/forms/FontResource.h"

#include "platform/files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QtDebug>

namespace forms {

namespace {

bool refuse(const QString& path, const QString& reason)
{
    qWarning().noquote() << "The font file" << QDir::toNativeSeparators(path)
                         << "could not be registered (" + reason + "); its faces are replaced by the system's.";
    return false;
}

} // namespace

bool FontResource::add(const QString& path)
{
    files::Prefix prefix;
    try {
        prefix = files::readRegularFile(QFile::encodeName(path).toStdString(), static_cast<std::size_t>(MaxBytes));
    } catch (const files::ReadError& error) {
        QString reason = QString::fromStdString(error.what());
        // The reason stands in brackets inside a longer sentence, so a full stop ending it is
        // dropped.
        if (reason.endsWith(u'.'))
            reason.chop(1);
        return refuse(path, reason);
    }
    if (!prefix.whole)
        return refuse(
            path, QStringLiteral("it holds more than %1").arg(QString::fromStdString(files::sizeText(MaxBytes))));
    if (QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(prefix.bytes)) < 0)
        return refuse(path, QStringLiteral("it holds no font the system can read"));
    return true;
}

} // namespace forms
