/*
 * Covers reading a text file in two layers: fetching its bytes, whole or up to a limit, and
 * decoding bytes to UTF-8. The file tests write exact bytes into a temporary folder and compare
 * what comes back, or provoke a failure and inspect its number and cause. The decoding tests need
 * no file and pass byte strings straight to decode.
 */
#include "platform/runtime/TextFile.h"

#include "platform/files/RegularFile.h"
#include "platform/runtime/RunTimeError.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using runtime::RunTimeError;
using runtime::TextFile;
using test_support::contains;

// The test framework builds a new fixture for every test, so each one gets its own folder object
// and can reuse the same file names.
class TextFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_dir / name;
        test_support::writeBytes(path, bytes);
        return path;
    }

    // Turns the expected exception into a return value, so that callers can check its number and
    // cause. If the read succeeds, a failure is recorded and a TypeMismatch error is returned, a
    // number that no caller here expects.
    RunTimeError errorReading(const std::filesystem::path& path)
    {
        try {
            TextFile::readAll(path);
        } catch (const RunTimeError& error) {
            return error;
        }
        ADD_FAILURE() << path << " was read";
        return RunTimeError(RunTimeError::TypeMismatch, {});
    }

    test_support::TempFolder m_dir;
};

TEST_F(TextFileTest, ReadsEveryByteTheLineBreakIncluded)
{
    const std::filesystem::path path = write("gaokaoday.txt", "6/7/2012\r\n");
    EXPECT_EQ(TextFile::readHead(path, 64).bytes, "6/7/2012\r\n");
    EXPECT_EQ(TextFile::readAll(path), "6/7/2012\r\n");
}

// Bounded reads around the limit and the size of one read: every byte up to
// the limit, and whether the file held more.
TEST_F(TextFileTest, ReadsUpToTheLimitAndTellsWhetherThereWasMore)
{
    // The lengths sit directly on both sides of the limit. A file of exactly 65536 bytes is whole,
    // while one of 65537 gives the same number of bytes but must be reported as cut.
    constexpr std::size_t Limit = 64 * 1024;
    constexpr struct {
        std::size_t length;
        bool whole;
    } Cases[] = {{1, true}, {Limit - 1, true}, {Limit, true}, {Limit + 1, false}, {3 * Limit + 7, false}};
    for (const auto& c : Cases) {
        std::string bytes(c.length, '\0');
        // The pattern repeats every 26 bytes, which does not divide any power of two. A block of
        // such a size that was read twice or left out would therefore shift the letters and show
        // up in the comparison.
        for (std::size_t i = 0; i < c.length; ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        const TextFile::Head head = TextFile::readHead(write("file.txt", bytes), Limit);
        // substr stops at the end of the string, so a shorter file is compared in full.
        EXPECT_EQ(head.bytes, bytes.substr(0, Limit)) << c.length;
        EXPECT_EQ(head.whole, c.whole) << c.length;
    }
}

#ifndef _WIN32
// A file that reports no size, as those of /proc do, is still read to its end.
TEST_F(TextFileTest, FileReportingNoSizeIsReadToItsEnd)
{
    const std::filesystem::path path = "/proc/version";
    // The test means something only if the reported size really is zero, so it stops here
    // otherwise.
    ASSERT_EQ(std::filesystem::file_size(path), 0u);
    const std::string expected = test_support::bytesOf(path);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TextFile::readHead(path, 64 * 1024).bytes, expected);
}
#endif

TEST_F(TextFileTest, EmptyFileIsEmptyText) { EXPECT_EQ(TextFile::readAll(write("empty.txt", "")), ""); }

TEST_F(TextFileTest, MissingFileNamesThePath)
{
    const std::filesystem::path path = m_dir / "gaokaoday.txt";
    const RunTimeError error = errorReading(path);
    EXPECT_EQ(error.number(), RunTimeError::FileNotFound);
    EXPECT_TRUE(contains(error.cause(), files::shownPath(path))) << error.cause();
}

TEST_F(TextFileTest, FolderInPlaceOfTheFile)
{
    const std::filesystem::path path = m_dir / "gaokaoday.txt";
    // The path exists but is a folder, which must give a different error number from a missing
    // file.
    ASSERT_TRUE(std::filesystem::create_directory(path));
    const RunTimeError error = errorReading(path);
    EXPECT_EQ(error.number(), RunTimeError::PathFileAccessError);
    EXPECT_TRUE(contains(error.cause(), "folder")) << error.cause();
}

#ifndef _WIN32
TEST_F(TextFileTest, FileWithoutReadPermission)
{
    // The missing read permission would not stop root, so the expected error could not occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const std::filesystem::path path = write("gaokaoday.txt", "6/7/2012\r\n");
    // permissions replaces the whole set of bits by default, which leaves the owner write access
    // and takes read access away.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write);
    const RunTimeError error = errorReading(path);
    EXPECT_EQ(error.number(), RunTimeError::PermissionDenied);
    EXPECT_TRUE(contains(error.cause(), files::shownPath(path))) << error.cause();
}
#endif

TEST(TextFileDecode, Utf8AndGb18030)
{
    // The GB18030 sample cannot be mistaken for UTF-8, because 0xB6 cannot start a UTF-8 sequence.
    // In the third entry the byte order mark is dropped from the result; its literal is split
    // because the hex escape would otherwise swallow the digit 6 that follows.
    const std::pair<std::string, std::string> cases[] = {
        // "6/7/二〇一二" in UTF-8 and in GB18030 (GB2312) bytes.
        {"6/7/\xe4\xba\x8c\xe3\x80\x87\xe4\xb8\x80\xe4\xba\x8c\r\n", "6/7/二〇一二\r\n"},
        {"6/7/\xb6\xfe\xa9\x96\xd2\xbb\xb6\xfe\r\n", "6/7/二〇一二\r\n"},
        {"\xef\xbb\xbf"
         "6/7/2012",
            "6/7/2012"},
        // An overlong form is not UTF-8: read as GB18030, 蜡.
        {"\xc0\xaf", "\u8721"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(TextFile::decode(bytes), text) << bytes;
#ifndef _WIN32
    // A lone byte that no encoding makes sense of stays one replaced
    // character (Windows' GBK gives 0xFF a private-use character instead).
    EXPECT_EQ(TextFile::decode("6/7/\xff"), "6/7/\uFFFD");
#endif
}

// The second and fourth bytes, 0x32 and 0x36, are also the ASCII digits 2 and 6, so all four bytes
// have to be taken together as one character.
TEST(TextFileDecode, Gb18030FourByteForm)
{
#ifdef _WIN32
    if (!IsValidCodePage(54936))
        GTEST_SKIP() << "this system has no GB18030 code page (Wine has none); GBK reads the two-byte forms";
#endif
    // A character outside GB2312 and GBK: U+20000.
    EXPECT_EQ(TextFile::decode("6/7/\x95\x32\x82\x36"), "6/7/\U00020000");
}

} // namespace
