#include "platform/runtime/TextOutput.h"

#include "platform/files/RegularFile.h"
#include "platform/runtime/RunTimeError.h"
#include "platform/runtime/TextFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using runtime::RunTimeError;
using runtime::TextOutput;
using test_support::bytesOf;

TEST(TextOutputTest, PrintsTheValueAndCrLfAndReadsBackUnchanged)
{
    const std::pair<std::string, std::string> cases[] = {
        {"6/7/2012", "6/7/2012\r\n"},
        {"6/7/", "6/7/\r\n"},
        {"", "\r\n"},
        {"6/7/高考", "6/7/\xe9\xab\x98\xe8\x80\x83\r\n"},
        // Its GB18030 bytes would read back as UTF-8 for two other characters.
        {"6/7/锟斤拷", "6/7/\xe9\x94\x9f\xe6\x96\xa4\xe6\x8b\xb7\r\n"},
    };
    test_support::TempFolder dir;
    const std::filesystem::path path = dir / "gaokaoday.txt";
    // The same path is used for every value, so each print also has to replace the one before. The
    // second value is shorter than the first, and leftover bytes would show.
    for (const auto& [value, bytes] : cases) {
        SCOPED_TRACE(value);
        TextOutput::printLine(path, value);
        EXPECT_EQ(bytesOf(path), bytes);
        EXPECT_EQ(runtime::TextFile::readAll(path), value + "\r\n");
    }
}

TEST(TextOutputTest, ReplacesTheWholeFileAndLeavesNothingBesideIt)
{
    test_support::TempFolder dir;
    const std::filesystem::path path = dir / "gaokaoday.txt";
    // The old content is longer than the new line and has two lines, so overwriting without
    // cutting off the rest would be noticed.
    test_support::writeBytes(path, "6/7/2012 and a much longer old line\r\nand a second one\r\n");

    TextOutput::printLine(path, "6/7/2031");
    EXPECT_EQ(bytesOf(path), "6/7/2031\r\n");
    // Listing the folder catches a temporary or backup file left behind under another name.
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::filesystem::path>{"gaokaoday.txt"});
}

// An overlay rereads the file every second while the launcher may rewrite it:
// every read must find one whole text, never an empty or half-written file.
TEST(TextOutputTest, ReaderAtAnyMomentSeesAWholeOldOrNewText)
{
    test_support::TempFolder dir;
    const std::filesystem::path path = dir / "gaokaoday.txt";
    const std::string first = "6/7/2012";
    const std::string second = "6/7/" + std::string(4000, '9');
    TextOutput::printLine(path, first);

    std::atomic<bool> writing = true;
    std::atomic<int> reads = 0;
    std::atomic<int> torn = 0;
    // Read as the overlay reads it: on Windows a reader that did not share
    // the file for deletion would keep it from being replaced.
    std::thread reader([&] {
        const std::string a = first + "\r\n";
        const std::string b = second + "\r\n";
        while (writing) {
            std::string seen;
            try {
                seen = runtime::TextFile::readHead(path, 64 * 1024).bytes;
            } catch (const RunTimeError& error) {
                seen = error.message();
            }
            if (seen != a && seen != b)
                ++torn;
            ++reads;
#ifdef _WIN32
            // Windows refuses a rename over a file that is open, and the
            // writer tries again for two seconds: a reader that never lets
            // go (the overlay reads once a second) would starve it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
        }
    });
    try {
        for (int i = 0; i < 200; ++i)
            TextOutput::printLine(path, i % 2 ? first : second);
    } catch (const RunTimeError& error) {
        ADD_FAILURE() << error.message();
    }
    writing = false;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);
}

TEST(TextOutputTest, UnwritableFileRaisesARunTimeErrorNamingIt)
{
    test_support::TempFolder dir;
    const std::filesystem::path folderInPlace = dir / "gaokaoday.txt";
    ASSERT_TRUE(std::filesystem::create_directory(folderInPlace));
    const std::filesystem::path inMissingFolder = dir / "gone" / "gaokaoday.txt";
    // One path is taken by a folder, the other lies in a folder that does not exist; both must
    // give the same error number.
    for (const std::filesystem::path& path : {folderInPlace, inMissingFolder}) {
        SCOPED_TRACE(path);
        try {
            TextOutput::printLine(path, "6/7/2012");
            ADD_FAILURE() << "written";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), RunTimeError::PathFileAccessError);
            EXPECT_TRUE(test_support::contains(error.cause(), files::shownPath(path))) << error.cause();
        }
    }
    // The folder in the way must survive the failed write and not be replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory(folderInPlace));
}

} // namespace
