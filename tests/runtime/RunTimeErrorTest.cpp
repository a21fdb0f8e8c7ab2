/*
 * Checks the text of a run-time error: how the message is put together from number, name, cause
 * and added context, and how a piece of foreign text is quoted inside it.
 */
#include "platform/runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using runtime::quotedForMessage;
using runtime::RunTimeError;

// Repeats a whole string, which the fill constructor of std::string cannot do for a character of
// several bytes. Zero times gives an empty string.
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(RunTimeError, MessageIsNumberNameCauseThenContextLines)
{
    RunTimeError error(RunTimeError::DiskFull, "The file \"gaokaoday.txt\" could not be written.");
    error.addContext("The exam year was not saved.");
    EXPECT_EQ(error.message(),
        "Run-time error 61: Disk full (磁盘已满)\n\nThe file \"gaokaoday.txt\" could not be written.\n"
        "The exam year was not saved.");
    // Added context shows up in message() alone; what() still returns just the cause.
    EXPECT_STREQ(error.what(), "The file \"gaokaoday.txt\" could not be written.");
}

TEST(RunTimeError, QuotedTextShowsControlCharactersAndIsCutByCharacters)
{
    // The length limit counts characters, not bytes. A cut after 80 bytes would fall inside the
    // 27th three-byte character, since 26 of them take 78 bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"6/7/abcd\r\n", "\"6/7/abcd\\r\\n\""},
        {"a\tb\x01\x7f", "\"a\\tb\\x01\\x7f\""},
        {"二〇一二", "\"二〇一二\""},
        // 81 characters of three bytes each: 80 are shown, none of them split.
        {repeated("高", 80) + "考", "\"" + repeated("高", 80) + "\" (81 characters, cut)"},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(quotedForMessage(text), quoted);
}

} // namespace
