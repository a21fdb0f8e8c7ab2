// Writers on a file system with no space left: a small tmpfs mounted by the
// test (root only, as the test suite runs in CI) and filled to the last block.

#include "cmd/AutostartFolder.h"
#include "exam_date/ExamDateFile.h"
#include "platform/files/FileReplace.h"
#include "platform/runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a lost file shows up as a
// mismatch with the non-empty text a test expects.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An array, not a pointer to a literal: mkdtemp writes the chosen name over the six X's.
        char folder[] = "/tmp/quillomet-full-disk-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr) << std::strerror(errno);
        m_mount = folder;
        // 64 KiB keeps fill() short: at most sixteen writes of 4096 bytes take it all.
        if (::mount("tmpfs", folder, "tmpfs", 0, "size=64k,mode=0755") != 0) {
            // Saved first, since removing the folder may change errno before the message is built.
            const int error = errno;
            fs::remove(m_mount);
            m_mount.clear();
            if (::geteuid() != 0)
                GTEST_SKIP() << "mounting a tmpfs needs root: " << std::strerror(error);
            FAIL() << "cannot mount a tmpfs: " << std::strerror(error);
        }
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp failed or skipped; an empty path then means there is
        // nothing to unmount.
        if (m_mount.empty())
            return;
        ::umount2(m_mount.c_str(), MNT_DETACH);
        // Removes only an empty folder, so it has to follow the unmount; the test's files vanish
        // with the tmpfs.
        fs::remove(m_mount);
    }

    // Takes every block that is left.
    void fill()
    {
        const int fd = ::open((m_mount / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        // A last write that fits only in part still counts as progress; the next one gets the
        // error that ends the loop.
        while (::write(fd, block.data(), block.size()) > 0) { }
        const int error = errno;
        ::close(fd);
        // Any other error would mean that the loop stopped with room left, and the tests would
        // prove nothing.
        ASSERT_EQ(error, ENOSPC) << std::strerror(error);
    }

    // Every name in the mounted folder (and in sub, if given), dot names too.
    std::vector<std::string> names(const fs::path& sub = {}) const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_mount / sub))
            found.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting lets two listings be compared directly.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Empty while nothing is mounted.
    fs::path m_mount;
};

// An empty temporary file was once renamed over the date file: every running
// overlay then failed at its next tick, and the year was lost.
TEST_F(FullDisk, EveryWriterKeepsTheOldFileByteForByteAndLeavesNoTemporaryFile)
{
    struct Case {
        const char* what;
        fs::path file; // relative to the mount
        std::string old;
        std::function<void(const fs::path& mount)> write;
    };
    const Case cases[] = {
        {"the file replaced", "gaokaoday.txt", "6/7/2012\r\n",
            [](const fs::path& mount) { files::replaceFile(mount / "gaokaoday.txt", "6/7/2031\r\n"); }},
        {"the launcher's date file", "gaokaoday.txt", "6/7/2012\r\n",
            [](const fs::path& mount) { exam_date::ExamDateFile::write(mount, "2031"); }},
        {"the start-at-login entry", "autostart/Quillomet.desktop", "[Desktop Entry]\nExec=old\n",
            [](const fs::path& mount) {
                cmd::AutostartFolder(mount / "autostart").write("Quillomet", "[Desktop Entry]\nExec=new\n");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_mount / "autostart");
        fs::remove(m_mount / "gaokaoday.txt");
        // The filler of the previous case must go before the old file is written, or there would
        // be no block to hold it.
        fs::remove(m_mount / "filler");
        fs::create_directories((m_mount / c.file).parent_path());
        writeBytes(m_mount / c.file, c.old);
        fill();
        // Listed after fill(), so that the filler stands in both listings and only a leftover of
        // the writer can make them differ.
        const std::vector<std::string> before = names(c.file.parent_path());

        // The writers may report through different types; whichever arrives must tell of a full
        // disk and name the target. An exception of another type fails the test.
        try {
            c.write(m_mount);
            ADD_FAILURE() << "the write on a full disk was reported as done";
        } catch (const files::WriteError& error) {
            EXPECT_EQ(error.error(), ENOSPC);
            EXPECT_EQ(error.cause(), files::WriteError::Cause::DiskFull);
            // This is the error's own claim; the byte comparison after the handlers checks it
            // against the disk.
            EXPECT_TRUE(error.kept());
            EXPECT_NE(std::string(error.what()).find((m_mount / c.file).string()), std::string::npos) << error.what();
        } catch (const runtime::RunTimeError& error) {
            EXPECT_EQ(error.number(), runtime::RunTimeError::DiskFull);
            EXPECT_NE(error.cause().find((m_mount / c.file).string()), std::string::npos) << error.message();
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), ENOSPC);
            EXPECT_NE(std::string(error.what()).find((m_mount / c.file).string()), std::string::npos) << error.what();
        }
        // Also reached when the write wrongly returned, since ADD_FAILURE does not leave the test.
        EXPECT_EQ(bytesOf(m_mount / c.file), c.old);
        EXPECT_EQ(names(c.file.parent_path()), before);
    }
}

// With room again, the same writer succeeds: the failure was the disk's.
TEST_F(FullDisk, TheWriteSucceedsOnceThereIsRoomAgain)
{
    writeBytes(m_mount / "gaokaoday.txt", "6/7/2012\r\n");
    fill();
    EXPECT_THROW(exam_date::ExamDateFile::write(m_mount, "2031"), runtime::RunTimeError);
    // Gives back the blocks; the date file and its folder are otherwise as the failed write left
    // them.
    fs::remove(m_mount / "filler");
    exam_date::ExamDateFile::write(m_mount, "2031");
    EXPECT_EQ(bytesOf(m_mount / "gaokaoday.txt"), "6/7/2031\r\n");
    // Covers both attempts: a temporary file left by the failed one would still be listed here.
    EXPECT_EQ(names(), std::vector<std::string>{"gaokaoday.txt"});
}

} // namespace
