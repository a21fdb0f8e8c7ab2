/*
 * Writes the one-line date text and turns what is read back into a date or a year. Reading yields
 * UTF-8 text plus a flag telling whether the file fitted the size limit; the conversions to a date
 * take that text, and every failure to convert leaves as a RunTimeError that names the file and
 * shows the expected form. The path is passed as a callable, so it is worked out only for a
 * message.
 */
#include "exam_date/ExamDateFile.h"

#include "platform/files/RegularFile.h"
#include "platform/runtime/DateConversion.h"
#include "platform/runtime/RunTimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/runtime/TextOutput.h"
#include "platform/runtime/Utf8.h"

namespace exam_date {

namespace {

// Both count characters, not bytes: in "6/7/2012" the prefix fills positions 0 to 3 and the year 4
// to 7.
constexpr std::size_t YearStart = 4;
constexpr std::size_t YearLength = 4;
// A character takes at most four bytes of UTF-8.
constexpr std::size_t MaxCharacterBytes = 4;

std::string shouldHold(const std::filesystem::path& path)
{
    return "It was read from the exam date file \"" + files::shownPath(std::filesystem::path(path).make_preferred()) +
        "\", which should hold \"" + std::string(ExamDateFile::DatePrefix) +
        "\" and the exam year, such as \"6/7/2012\".";
}

// pathOf() names the file; asked only when the text is no date.
template <typename PathOf> std::chrono::year_month_day dateOf(std::string_view wholeText, const PathOf& pathOf)
{
    try {
        return runtime::DateConversion::toDate(wholeText);
    } catch (runtime::RunTimeError& error) {
        // The error is caught by reference and rethrown as the same object, so the caller sees the
        // converter's own error with this context added.
        error.addContext(shouldHold(pathOf()));
        throw;
    }
}

template <typename PathOf> std::chrono::year_month_day dateOf(const ExamDateFile::Text& text, const PathOf& pathOf)
{
    // Must come before the conversion: the part that was read could form a date by itself although
    // the file goes on.
    if (!text.complete) {
        runtime::RunTimeError error(runtime::RunTimeError::TypeMismatch,
            "The exam date file holds more than " + files::sizeText(ExamDateFile::MaxBytes) + ", so it is not a date.");
        error.addContext(shouldHold(pathOf()));
        throw error;
    }
    return dateOf(text.whole, pathOf);
}

} // namespace

std::string ExamDateFile::lineFor(std::string_view answer) { return std::string(DatePrefix) + std::string(answer); }

void ExamDateFile::write(const std::filesystem::path& folder, std::string_view answer)
{
    try {
        runtime::TextOutput::printLine(folder / Name, lineFor(answer));
    } catch (runtime::RunTimeError& error) {
        error.addContext("The exam year was not saved, and the countdown was not started.");
        throw;
    }
}

std::filesystem::path ExamDateFile::pathIn(const files::Folder& folder) { return folder.path() / Name; }

ExamDateFile::Text ExamDateFile::read(const std::filesystem::path& path)
{
    const runtime::TextFile::Head head = runtime::TextFile::readHead(path, MaxBytes);
    return Text{runtime::TextFile::decode(head.bytes), head.whole};
}

ExamDateFile::Text ExamDateFile::read(const files::Folder& folder)
{
    const runtime::TextFile::Head head = runtime::TextFile::readHead(folder, Name, MaxBytes);
    return Text{runtime::TextFile::decode(head.bytes), head.whole};
}

std::string ExamDateFile::yearText(std::string_view wholeText)
{
    // Only the head of the text can hold them, so a large file is not
    // widened as a whole.
    const std::u32string head =
        runtime::utf8::decode(wholeText.substr(0, MaxCharacterBytes * (YearStart + YearLength)));
    // Eight characters take at most 32 bytes, so the cut above can split only a character after
    // the year. The min keeps substr from throwing on a short text: "6/7" has 3 characters, so the
    // start becomes 3 and the result is empty.
    return runtime::utf8::encode(std::u32string_view(head).substr(std::min(head.size(), YearStart), YearLength));
}

std::chrono::year_month_day ExamDateFile::examDate(std::string_view wholeText, const std::filesystem::path& path)
{
    return dateOf(wholeText, [&] { return path; });
}

std::chrono::year_month_day ExamDateFile::examDate(const Text& text, const std::filesystem::path& path)
{
    return dateOf(text, [&] { return path; });
}

std::chrono::year_month_day ExamDateFile::examDate(const Text& text, const files::Folder& folder)
{
    // The folder is asked for its path at the moment of failure, so the message follows a folder
    // that has moved.
    return dateOf(text, [&] { return pathIn(folder); });
}

} // namespace exam_date
