/*
 * Writes a printed line as one whole-file replacement and turns the file layer's WriteError into a
 * numbered RunTimeError.
 */
#include "platform/runtime/TextOutput.h"

#include "platform/files/FileReplace.h"

#include <string>

namespace runtime {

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
    // NotRegular and Failed arrive here, as would a cause the switch does not list, so every path
    // returns a number.
    return RunTimeError::PathFileAccessError;
}

} // namespace

RunTimeError TextOutput::errorFor(const files::WriteError& error)
{
    return RunTimeError(numberFor(error), error.what());
}

void TextOutput::printLine(const std::filesystem::path& path, std::string_view value)
{
    // Joined before the call so value and line end go out in one replacement; an empty value still
    // writes two bytes.
    const std::string bytes = std::string(value) + "\r\n";
    try {
        files::replaceFile(path, bytes, files::ReplaceOptions{.mode = std::nullopt, .inPlaceWhereFolderRefuses = true});
    } catch (const files::WriteError& error) {
        // Only WriteError is translated; other exceptions, such as std::bad_alloc, pass through
        // unchanged.
        throw errorFor(error);
    }
}

} // namespace runtime
