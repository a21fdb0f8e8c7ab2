// The exam date file as the overlay reads it: any bytes decoded as narrow
// text, cut for the year and converted to a date. Also the text the launcher
// writes for an answer made of the same bytes.
#include "exam_date/ExamDateFile.h"
#include "platform/runtime/RunTimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/runtime/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using exam_date::ExamDateFile;
namespace utf8 = runtime::utf8;

const std::filesystem::path Path = "/fuzz/gaokaoday.txt";

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Whether the answer is a year the launcher's text must turn into 7 June of it.
int plainYear(const std::string& answer)
{
    if (answer.size() < 3 || answer.size() > 4)
        return 0;
    int year = 0;
    for (const char c : answer) {
        if (c < '0' || c > '9')
            return 0;
        year = year * 10 + (c - '0');
    }
    return year >= 100 ? year : 0;
}

void readText(const std::string& text)
{
    check(utf8::isValid(text));
    const std::string year = ExamDateFile::yearText(text);
    const std::u32string characters = utf8::decode(text);
    check(utf8::decode(year) == characters.substr(std::min<std::size_t>(4, characters.size()), 4));
    try {
        const std::chrono::year_month_day date = ExamDateFile::examDate(text, Path);
        check(date.ok() && date.year() >= std::chrono::year(100) && date.year() <= std::chrono::year(9999));
    } catch (const runtime::RunTimeError& error) {
        check(error.number() == runtime::RunTimeError::TypeMismatch);
        check(!error.cause().empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = runtime::TextFile::decode(std::string(reinterpret_cast<const char*>(data), size));
    readText(text);

    const std::string written = ExamDateFile::lineFor(text) + "\r\n";
    readText(written);
    if (const int year = plainYear(text))
        check(ExamDateFile::examDate(written, Path) == std::chrono::year(year) / 6 / 7);
    return 0;
}
