/*
 * Reads a bounded part of a file and converts narrow text to UTF-8. Both readHead overloads hand
 * their read to headOf, which turns a files::ReadError into a RunTimeError with the matching
 * number. readAll uses the path overload, insists on having the whole file, and passes the bytes
 * to decode.
 */
#include "platform/runtime/TextFile.h"

#include "platform/files/RegularFile.h"
#include "platform/runtime/Gb18030.h"
#include "platform/runtime/RunTimeError.h"
#include "platform/runtime/Utf8.h"

namespace runtime {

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
    // A cause without a row still yields a number, so the caller gets a RunTimeError in every
    // case.
    return RunTimeError::DeviceIoError;
}

// Takes the read as a callable so that it runs inside the try block; a finished result would have
// thrown before getting here.
template <typename Read> TextFile::Head headOf(const Read& read)
{
    try {
        files::Prefix prefix = read();
        return TextFile::Head{std::move(prefix.bytes), prefix.whole};
    } catch (const files::ReadError& error) {
        throw RunTimeError(numberFor(error.cause()), error.what());
    }
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TextFile::Head TextFile::readHead(const std::filesystem::path& path, std::size_t limit)
{
    return headOf([&] { return files::readRegularFile(path, limit); });
}

TextFile::Head TextFile::readHead(const files::Folder& folder, const std::filesystem::path& name, std::size_t limit)
{
    return headOf([&] { return files::readRegularFile(folder, name, limit); });
}

std::string TextFile::decode(std::string_view bytes)
{
    // The choice is made for the text as a whole: a single ill-formed sequence, such as a
    // character cut off at the end, sends all of it to the GB18030 converter.
    if (!utf8::isValid(bytes))
        return gb18030ToUtf8(bytes);
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    return std::string(bytes);
}

std::string TextFile::readAll(const std::filesystem::path& path)
{
    const Head head = readHead(path, ReadAllLimit);
    // Tested before decoding, so a truncated text is never returned as if it were complete.
    if (!head.whole) {
        throw RunTimeError(RunTimeError::PathFileAccessError,
            "The file \"" + files::shownPath(path) + "\" holds more than " + files::sizeText(ReadAllLimit) +
                ", more than a text file of this program ever does.");
    }
    return decode(head.bytes);
}

} // namespace runtime
