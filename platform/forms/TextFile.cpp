/*
 * Reads files up to a byte limit and turns their bytes into text. Both readHead() overloads hand
 * their read to headOf(), which converts the result, or a files::ReadError into a RunTimeError
 * numbered from the table below. readAll() builds on the path overload and passes what it read to
 * decode().
 */
#include "platform/forms/TextFile.h"

#include "platform/files/RegularFile.h"
#include "platform/forms/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace forms {

namespace {

constexpr struct {
    files::ReadError::Cause cause;
    RunTimeError::Number number;
} Numbers[] = {
    {files::ReadError::Cause::Missing, RunTimeError::FileNotFound},
    {files::ReadError::Cause::NotRegular, RunTimeError::PathFileAccessError},
    {files::ReadError::Cause::Denied, RunTimeError::PermissionDenied},
    {files::ReadError::Cause::Failed, RunTimeError::DeviceIoError},
};

RunTimeError::Number numberFor(files::ReadError::Cause cause)
{
    for (const auto& n : Numbers) {
        if (n.cause == cause)
            return n.number;
    }
    // A cause the table does not list is reported as a device error.
    return RunTimeError::DeviceIoError;
}

// Takes the read as a callable, not its result, so that it runs inside the try block.
template <typename Read> TextFile::Head headOf(const Read& read)
{
    try {
        const files::Prefix prefix = read();
        return TextFile::Head{QByteArray::fromStdString(prefix.bytes), prefix.whole};
    } catch (const files::ReadError& error) {
        throw RunTimeError(numberFor(error.cause()), QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

TextFile::Head TextFile::readHead(const QString& path, qsizetype limit)
{
    return headOf(
        [&] { return files::readRegularFile(QFile::encodeName(path).toStdString(), static_cast<std::size_t>(limit)); });
}

TextFile::Head TextFile::readHead(const files::Folder& folder, const std::filesystem::path& name, qsizetype limit)
{
    return headOf([&] { return files::readRegularFile(folder, name, static_cast<std::size_t>(limit)); });
}

QString TextFile::decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    // Errors are known only after decoding. The bytes C4 E3 fail, as E3 cannot follow C4 in UTF-8,
    // and are read again as GB18030, giving one Chinese character.
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030");
    // Not every Qt build offers this converter; without it the UTF-8 result stands, replacement
    // characters included.
    if (!gb18030.isValid())
        return text;
    return gb18030.decode(bytes);
}

QString TextFile::readAll(const QString& path)
{
    const Head head = readHead(path, ReadAllLimit);
    // Checked before decoding, so a text cut off at the limit is never returned as the full one.
    if (!head.whole) {
        throw RunTimeError(RunTimeError::PathFileAccessError,
            QStringLiteral("The file \"%1\" holds more than %2, more than a text file of this program ever does.")
                .arg(QDir::toNativeSeparators(path),
                    QString::fromStdString(files::sizeText(static_cast<std::size_t>(ReadAllLimit)))));
    }
    return decode(head.bytes);
}

} // namespace forms
