/*
 * Checks the exam date file from plain strings up to real files in a temporary folder. The string
 * cases call yearText directly. The disk cases pass the text that read returns on to yearText and
 * examDate, and examDate also gets the path so that its error can name the file.
 */
#include "exam_date/ExamDateFile.h"

#include "platform/files/RegularFile.h"
#include "platform/runtime/RunTimeError.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using exam_date::ExamDateFile;
using runtime::RunTimeError;
using test_support::contains;

TEST(ExamDateFile, YearTextIsCharactersFiveToEight)
{
    // Positions count whole code points, not bytes or UTF-16 units: in "6/7/😀2012" the emoji is
    // the fifth character, so only three digits fit after it. Line ends count too, and text of
    // four characters or fewer gives an empty year.
    const std::pair<const char*, const char*> cases[] = {
        {"6/7/2012\r\n", "2012"},
        {"6/7/\r\n", "\r\n"},
        {"6/7/12\r\n", "12\r\n"},
        {"6/7/ 2012\r\n", " 201"},
        {"6/7/abcd\r\n", "abcd"},
        {"6/7/", ""},
        {"6/7", ""},
        {"", ""},
        {"6/7/2", "2"},
        {"6/7/二〇一二年\r\n", "二〇一二"},
        {"6/7/😀2012", "😀201"},
        {"😀😀😀😀😀😀😀😀😀", "😀😀😀😀"},
    };
    for (const auto& [text, year] : cases)
        EXPECT_EQ(ExamDateFile::yearText(text), year) << text;
}

class ExamDateFileOnDisk : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& bytes)
    {
        const std::filesystem::path path = m_dir / "gaokaoday.txt";
        test_support::writeBytes(path, bytes);
        return path;
    }

    test_support::TempFolder m_dir;
};

TEST_F(ExamDateFileOnDisk, ReadsTheLaunchersTenBytes)
{
    // write takes the folder, while read below needs the full path of the file.
    ExamDateFile::write(m_dir.path(), "2012");
    const std::filesystem::path path = m_dir / ExamDateFile::Name;
    EXPECT_EQ(test_support::bytesOf(path), "6/7/2012\r\n");
    const std::string text = ExamDateFile::read(path).whole;
    EXPECT_EQ(text, "6/7/2012\r\n");
    EXPECT_EQ(ExamDateFile::yearText(text), "2012");
    EXPECT_EQ(ExamDateFile::examDate(text, path), std::chrono::year(2012) / 6 / 7);
}

TEST_F(ExamDateFileOnDisk, TextThatIsNotADateNamesTheFile)
{
    const std::filesystem::path path = write("6/7/abcd\r\n");
    const std::string text = ExamDateFile::read(path).whole;
    // Cutting out the year does not check for digits; the refusal comes from examDate.
    EXPECT_EQ(ExamDateFile::yearText(text), "abcd");
    try {
        ExamDateFile::examDate(text, path);
        FAIL() << "read as a date";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), RunTimeError::TypeMismatch);
        EXPECT_TRUE(contains(error.message(), "6/7/abcd"));
        // The message shows the path with the system's own separators, so on Windows the expected
        // text needs backslashes.
        EXPECT_TRUE(contains(error.message(), files::shownPath(std::filesystem::path(path).make_preferred())))
            << error.message();
    }
}

TEST_F(ExamDateFileOnDisk, MissingFile)
{
    try {
        ExamDateFile::read(m_dir / "gaokaoday.txt");
        FAIL() << "read a missing file";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), RunTimeError::FileNotFound);
        EXPECT_TRUE(contains(error.message(), "gaokaoday.txt"));
    }
}

} // namespace
