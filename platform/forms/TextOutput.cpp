/*
 * Encodes a value as UTF-8, adds CR LF, hands the bytes to the file replacer in one call, and
 * turns its write errors into numbered run-time errors.
 */
#include "platform/forms/TextOutput.h"

#include "platform/files/FileReplace.h"
#include "platform/forms/RunTimeError.h"

namespace forms {

namespace {

RunTimeError::Number numberFor(const files::WriteError& error)
{
    switch (error.cause()) {
    case files::WriteError::Cause::Denied: return RunTimeError::PermissionDenied;
    case files::WriteError::Cause::DiskFull: return RunTimeError::DiskFull;
    case files::WriteError::Cause::DeviceIo: return RunTimeError::DeviceIoError;
    case files::WriteError::Cause::NotRegular:
    case files::WriteError::Cause::Failed: break;
    }
    // NotRegular and Failed have no number of their own here, so both share this general one.
    return RunTimeError::PathFileAccessError;
}

} // namespace

QByteArray TextOutput::encode(const QString& text) { return text.toUtf8(); }

void TextOutput::printLine(const std::filesystem::path& path, const QString& value)
{
    // The line end is joined on before the write, so both are replaced together; an empty value
    // still writes two bytes.
    const QByteArray bytes = encode(value) + QByteArrayLiteral("\r\n");
    try {
        files::replaceFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            files::ReplaceOptions{.mode = std::nullopt, .inPlaceWhereFolderRefuses = true});
    } catch (const files::WriteError& error) {
        throw RunTimeError(numberFor(error), QString::fromLocal8Bit(error.what()));
    }
}

} // namespace forms
