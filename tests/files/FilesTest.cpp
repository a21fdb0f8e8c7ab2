#include "platform/files/FileReplace.h"
#include "platform/files/Internal.h"
#include "platform/files/RegularFile.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.flush()) << path;
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The path as a message shows it: UTF-8 on every system.
std::string shown(const fs::path& path) { return files::shownPath(path); }

// A folder of the test's own, removed after it.
class Files : public testing::Test {
protected:
    void SetUp() override
    {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_root = fs::temp_directory_path() / ("quillomet-files-" + std::to_string(stamp));
        ASSERT_TRUE(fs::create_directory(m_root));
    }
    void TearDown() override
    {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root, error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_root, error);
        EXPECT_FALSE(error) << error.message();
    }

    // Every name in the test's folder.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_root))
            found.push_back(shown(entry.path().filename()));
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path m_root;
};

// Not ASCII: a message must name the file as UTF-8 text on every system.
const fs::path Name = fs::path(u8"考试日期.txt");

TEST_F(Files, ReadsARegularFileWithinItsBoundAndRefusesWhatIsNone)
{
    struct Case {
        const char* what;
        std::optional<std::string> content; // unset: a folder; "missing": nothing
        std::size_t limit;
        std::string bytes;
        bool whole;
        std::optional<files::ReadError::Cause> cause;
        std::string saying; // words the message holds besides the path
    };
    const std::string big(200 * 1024, 'x'); // several of the reader's chunks
    const Case cases[] = {
        {"empty", "", 16, "", true, {}, ""},
        {"shorter than the bound", "6/7/2027\r\n", 16, "6/7/2027\r\n", true, {}, ""},
        {"exactly the bound", "abcd", 4, "abcd", true, {}, ""},
        {"one byte past the bound", "abcde", 4, "abcd", false, {}, ""},
        {"over several chunks", big, big.size() - 1, big.substr(1), false, {}, ""},
        {"over several chunks, whole", big, big.size(), big, true, {}, ""},
        {"missing", "missing", 16, "", true, files::ReadError::Cause::Missing, "does not exist"},
        {"a folder", std::nullopt, 16, "", true, files::ReadError::Cause::NotRegular, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = m_root / Name;
        fs::remove_all(path);
        if (!c.content)
            fs::create_directory(path);
        else if (*c.content != "missing")
            writeBytes(path, *c.content);
        try {
            const files::Prefix prefix = files::readRegularFile(path, c.limit);
            EXPECT_FALSE(c.cause) << "read what it should have refused";
            EXPECT_EQ(prefix.bytes, c.bytes);
            EXPECT_EQ(prefix.whole, c.whole);
        } catch (const files::ReadError& error) {
            ASSERT_TRUE(c.cause) << error.what();
            EXPECT_EQ(error.cause(), *c.cause);
            EXPECT_NE(std::string(error.what()).find(shown(path)), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.saying), std::string::npos) << error.what();
        }
    }
}

// The size a file reports when looked at is only a hint: one that grew since,
// or one that reports 0 (the files of /proc), is read to its end or the bound.
TEST(FilesBoundedRead, ReadsPastASizeThatIsNoLongerTrue)
{
    struct Case {
        const char* what;
        std::size_t length; // what the file holds when read
        std::size_t hint; // what it reported
        std::size_t piece; // the most one read gives
        std::size_t limit;
    };
    const Case cases[] = {
        {"grew after it was looked at", 100000, 10, 100000, 1 << 20},
        {"reports no size", 5000, 0, 5000, 1 << 20},
        {"short reads before the reported size", 5000, 5000, 700, 1 << 20},
        {"grew past the bound", 100000, 10, 100000, 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string content(c.length, '\0');
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>('a' + i % 26);
        std::size_t at = 0;
        const files::Prefix prefix = files::detail::readBounded(c.limit, c.hint, [&](char* buffer, std::size_t wanted) {
            const std::size_t n = std::min({wanted, c.piece, content.size() - at});
            std::copy_n(content.data() + at, n, buffer);
            at += n;
            return n;
        });
        EXPECT_EQ(prefix.bytes, content.substr(0, c.limit));
        EXPECT_EQ(prefix.whole, c.length <= c.limit);
    }
}

// Wine answers GetFinalPathNameByHandleW with the path a handle was opened
// by, not the one it has now; Windows and /proc/self/fd give the current one.
bool handlePathFollowsRenames()
{
#ifdef _WIN32
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
#else
    return true;
#endif
}

// The overlay holds its folder and rereads its date file every second: a
// folder renamed meanwhile is followed, and a message names where it is now.
TEST_F(Files, AFolderHeldOpenIsFollowedWhenRenamed)
{
    fs::create_directory(m_root / "before");
    writeBytes(m_root / "before" / Name, "6/7/2027\r\n");
    const files::Folder folder(m_root / "before");

    fs::rename(m_root / "before", m_root / "after");

    EXPECT_EQ(files::readRegularFile(folder, Name, 64).bytes, "6/7/2027\r\n");
    try {
        files::readRegularFile(folder, "gone.txt", 64);
        ADD_FAILURE() << "a missing file was read";
    } catch (const files::ReadError& error) {
        EXPECT_EQ(error.cause(), files::ReadError::Cause::Missing);
        if (handlePathFollowsRenames()) {
            EXPECT_NE(std::string(error.what()).find(shown(fs::path("after") / "gone.txt")), std::string::npos)
                << error.what();
        }
    }
    if (handlePathFollowsRenames())
        EXPECT_EQ(fs::weakly_canonical(folder.path()), fs::weakly_canonical(m_root / "after"));
    else
        std::cout << "Under Wine: where the folder is now (its path in a message) is not checked.\n";
}

// A folder that is not there yet is looked up by its path at each read.
TEST_F(Files, AFolderThatCouldNotBeOpenedIsLookedUpByItsPath)
{
    const files::Folder folder(m_root / "later");
    fs::create_directory(m_root / "later");
    writeBytes(m_root / "later" / Name, "6/7/2028\r\n");
    EXPECT_EQ(files::readRegularFile(folder, Name, 64).bytes, "6/7/2028\r\n");
}

TEST_F(Files, ReplacesAFileWholeAndLeavesNoTemporaryFile)
{
    struct Case {
        const char* what;
        std::optional<std::string> old; // unset: no file
        std::string bytes;
    };
    const Case cases[] = {
        {"a new file", std::nullopt, "6/7/2027\r\n"},
        {"a longer old file: nothing of it stays", "6/7/2027 and a long tail\r\n", "6/7/28\r\n"},
        {"emptied", "6/7/2027\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = m_root / Name;
        fs::remove(path);
        if (c.old)
            writeBytes(path, *c.old);
        files::replaceFile(path, c.bytes);
        EXPECT_EQ(bytesOf(path), c.bytes);
        EXPECT_EQ(names(), std::vector<std::string>{shown(Name)});
    }
}

TEST_F(Files, RefusesAFolderInTheFilesPlaceAndKeepsIt)
{
    const fs::path path = m_root / Name;
    fs::create_directory(path);
    writeBytes(path / "inside", "kept");
    try {
        files::replaceFile(path, "6/7/2027\r\n");
        ADD_FAILURE() << "a folder was replaced";
    } catch (const files::WriteError& error) {
        EXPECT_EQ(error.cause(), files::WriteError::Cause::NotRegular);
        EXPECT_TRUE(error.kept());
        EXPECT_NE(std::string(error.what()).find(shown(path)), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(bytesOf(path / "inside"), "kept");
    EXPECT_EQ(names(), std::vector<std::string>{shown(Name)});
}

// A mode without the owner's write bit makes a read-only file on every
// system, also when it replaces a writable one.
TEST_F(Files, AReadOnlyModeMakesAReadOnlyFile)
{
    const fs::path path = m_root / Name;
    writeBytes(path, "6/7/2027\r\n");
    files::replaceFile(path, "6/7/2028\r\n", files::ReplaceOptions{.mode = 0444});
    EXPECT_EQ(bytesOf(path), "6/7/2028\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(names(), std::vector<std::string>{shown(Name)});
}

#ifndef _WIN32
// POSIX: the file a link names is replaced and the link stays (a start-at-login
// entry may be a link into a dotfiles checkout). Windows makes links only with
// a privilege; there the rename replaces the link itself, as every rename does.
TEST_F(Files, ReplacesTheFileALinkNamesAndKeepsTheLink)
{
    fs::create_directory(m_root / "real");
    writeBytes(m_root / "real" / Name, "6/7/2027 and more\r\n");
    fs::create_symlink(fs::path("real") / Name, m_root / "link");
    files::replaceFile(m_root / "link", "6/7/2028\r\n");
    EXPECT_TRUE(fs::is_symlink(m_root / "link"));
    EXPECT_EQ(bytesOf(m_root / "real" / Name), "6/7/2028\r\n");
    EXPECT_EQ(files::readRegularFile(m_root / "link", 64).bytes, "6/7/2028\r\n");
}
#endif

} // namespace
