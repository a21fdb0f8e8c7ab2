/*
 * Runs the interpreter as a child process and checks its exit code, its error text and what the
 * programs it starts report about themselves. The fixture steers the children through the
 * environment: copies of the probe program write NAME.report into one temporary folder, and
 * registry imports put their autostart entry beneath another. A test places a probe under the name
 * to be found, runs a command line and then waits for the report, because the interpreter returns
 * without waiting for the program. Reports stay on disk between runs, so a test that starts the
 * same name twice removes the old one first.
 */
#include "cmd/DesktopEntry.h"
#include "platform/process/ProcessIdentity.h"
#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace process_test;

class InterpreterTest : public ::testing::Test {
protected:
    // A started program can outlive the interpreter, as the PROBE_STAY one does, so the return of
    // runToEnd does not mean that nothing is left running.
    void TearDown() override { endAllChildren(); }

    // Callers pass only the interpreter's arguments; its own path goes in front here. An empty
    // list therefore runs it with no arguments at all.
    RunResult cmd(std::vector<std::string> words, const fs::path& cwd, Environment env = {})
    {
        words.insert(words.begin(), cmdProgram().string());
        // emplace keeps an entry that is already there, so a test can pass its own report or
        // configuration folder in env.
        env.emplace("PROBE_REPORT_DIR", m_reports.path().string());
        env.emplace("XDG_CONFIG_HOME", m_config.path().string());
        return runToEnd(words, cwd, env);
    }

    TempDir m_reports;
    TempDir m_config;
};

TEST_F(InterpreterTest, FindsTheProgramInTheWorkingDirectoryBeforePath)
{
    // The same program lies in both folders under the same name, so only argv[0] in the report
    // tells which copy ran.
    TempDir work, onPath;
    copyExecutable(probeProgram(), work / "target");
    copyExecutable(probeProgram(), onPath / "target");
    const Environment path{{"PATH", onPath.path().string() + ":/usr/bin:/bin"}};
    // A shell would split, expand or run parts of these; they have to arrive as one argument each.
    const std::vector<std::string> hostileArgs{"two words", "$HOME", "`id`", "a;b|c&d", "\"quoted\"", "高考"};

    // The file on disk is called target, without a suffix, so this also checks that .exe is
    // dropped in the search.
    std::vector<std::string> words{"/c", "target.exe"};
    words.insert(words.end(), hostileArgs.begin(), hostileArgs.end());
    RunResult result = cmd(words, work.path(), path);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto report = awaitProbeReport(m_reports.path(), "target");
    ASSERT_TRUE(report);
    std::vector<std::string> expected{(work / "target").string()};
    expected.insert(expected.end(), hostileArgs.begin(), hostileArgs.end());
    EXPECT_EQ(report->argv, expected) << "arguments reach the program unchanged, through no shell";
    EXPECT_EQ(report->cwd, work.path());

    // With the local copy gone, the search has to go on to PATH.
    fs::remove(work / "target");
    // Otherwise awaitProbeReport could return the first run's report and hide a second start that
    // failed.
    fs::remove(m_reports / "target.report");
    // The switch in upper case and the name without .exe must work as well.
    result = cmd({"/C", "target"}, work.path(), path);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    report = awaitProbeReport(m_reports.path(), "target");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->argv, std::vector<std::string>{(onPath / "target").string()});
    // A program found on PATH still runs in the caller's folder, not in its own.
    EXPECT_EQ(report->cwd, work.path());
}

// Something in the working folder that bears the program's name but cannot be
// started once made the interpreter run the program of that name on PATH,
// silently.
TEST_F(InterpreterTest, AProgramInTheWorkingDirectoryThatCannotStartIsReportedNotReplacedFromPath)
{
    struct Case {
        const char* what;
        void (*make)(const fs::path& local);
        const char* message;
    };
    // The broken link is the subtle case: an existence check that follows links sees nothing there
    // and would move on to PATH.
    const Case cases[] = {
        {"a file without execute permission",
            [](const fs::path& local) {
                // A copy of the working probe, so the missing execute bits are the one reason it
                // cannot start.
                copyExecutable(probeProgram(), local);
                fs::permissions(local, fs::perms::owner_read | fs::perms::owner_write);
            },
            "a file that is not executable"},
        {"a folder", [](const fs::path& local) { fs::create_directory(local); }, "a folder"},
        {"a broken link", [](const fs::path& local) { fs::create_symlink("gone", local); }, "a broken link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir work, onPath;
        // The bait: if the interpreter fell back to PATH, this copy would start, giving exit code
        // 0 and a report.
        copyExecutable(probeProgram(), onPath / "target");
        c.make(work / "target");
        const RunResult result =
            cmd({"/c", "target.exe"}, work.path(), {{"PATH", onPath.path().string() + ":/usr/bin:/bin"}});
        // As in Unix shells, 126 means found but not startable; 127 is for a name found nowhere.
        EXPECT_EQ(result.exitCode, 126) << result.err;
        EXPECT_NE(result.err.find("\"" + (work / "target").string() + "\" is " + c.message), std::string::npos)
            << result.err;
        // It returns only after a start: nothing was started.
        EXPECT_FALSE(fs::exists(m_reports / "target.report"));
    }
}

TEST_F(InterpreterTest, StartsTheProgramDetachedAndReturnsAtOnce)
{
    TempDir work;
    copyExecutable(probeProgram(), work / "stayer");
    // The probe keeps running, so getting a result at all shows that the interpreter did not wait
    // for it to end.
    const RunResult result = cmd({"/c", "stayer.exe"}, work.path(), {{"PROBE_STAY", "1"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto report = awaitProbeReport(m_reports.path(), "stayer");
    ASSERT_TRUE(report);
    EXPECT_TRUE(process::identifyProcess(report->pid)) << "the program outlives the interpreter";
    // Only a session leader has a session id equal to its pid; on failure getsid gives -1, which
    // does not match either.
    EXPECT_EQ(::getsid(report->pid), report->pid) << "it runs in a session of its own";
}

TEST_F(InterpreterTest, ReportsWhatItCannotRun)
{
    TempDir work;
    struct Case {
        std::vector<std::string> words;
        int exitCode;
        const char* message;
    };
    // 127 is for a name that leads to no program; a malformed command line or a registry file that
    // is not there gives 1. The messages for taskkill and regedit concern their arguments, so the
    // interpreter handles these two names itself instead of searching for them.
    const Case cases[] = {
        {{"/c", "no-such-program.exe"}, 127, "\"no-such-program.exe\" is not a program"},
        {{}, 1, "only /c"},
        {{"/k", "x"}, 1, "only /c"},
        {{"/c"}, 1, "needs a command"},
        {{"/c", "taskkill", "/f"}, 1, "/im NAME"},
        {{"/c", "taskkill", "/pid", "1"}, 1, "\"/pid\""},
        {{"/c", "regedit", "/s"}, 1, "name one registry file"},
        {{"/c", "regedit", "/s", "missing.reg"}, 1, "missing.reg"},
    };
    for (const Case& c : cases) {
        const RunResult result = cmd(c.words, work.path());
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// The two registry files of the program folder, copied into folders whose
// names try every way of changing what a command line runs. ('%' is left to
// the importer's tests: GLib cannot start such a path whatever the entry says.)
TEST_F(InterpreterTest, ShippedRegistryFilesSwitchStartAtLoginForAnyFolderName)
{
    const std::string on = "开机自启动.reg";
    const std::string off = "取消自启动.reg";
    // Without gio the entry is still read and compared, just not launched.
    const bool haveGio = fs::exists("/usr/bin/gio");
    const std::vector<std::string> folderNames = {
        "plain",
        "with space",
        "\"quoted\"",
        "it's",
        "$HOME",
        "${HOME}x",
        "`id`",
        "$(id)",
        "back\\slash",
        "trailing\\",
        "高考 倒计时",
        "; rm -rf ~ &|<>*?#()",
        "-starts-with-dash",
    };
    TempDir root;
    // Every round writes the same Quillomet.desktop. The removal at the end of a round is checked,
    // so an entry left by one folder cannot pass for the next one's.
    for (const std::string& folderName : folderNames) {
        const fs::path folder = root / folderName;
        fs::create_directory(folder);
        fs::copy_file(appDir() / on, folder / on);
        fs::copy_file(appDir() / off, folder / off);
        copyExecutable(probeProgram(), folder / "Quillomet");

        // The registry file is named relative to the working folder, yet the entry must hold
        // absolute paths, since a login session starts elsewhere.
        const RunResult result = cmd({"/c", "regedit", "/s", on}, folder);
        ASSERT_EQ(result.exitCode, 0) << folderName << ": " << result.err;
        // Success has to be silent: a mere warning fails here too.
        EXPECT_EQ(result.err, "") << folderName;
        const fs::path entry = m_config / "autostart" / "Quillomet.desktop";
        const std::string text = readFile(entry);
        const auto exec = cmd::desktopEntryValue(text, "Exec");
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(exec) << text;
        EXPECT_EQ(cmd::parseExecValue(*exec), std::vector<std::string>{(folder / "Quillomet").string()})
            << folderName << ": " << text;
        // A missing Path turns into an empty string, which never equals the folder, so it fails
        // the comparison instead of throwing.
        EXPECT_EQ(cmd::unescapeDesktopValue(cmd::desktopEntryValue(text, "Path").value_or("")), folder.string());

        if (haveGio) {
            // What a desktop session does with the entry: run it.
            fs::remove(m_reports / "Quillomet.report");
            // Launched from root, so the working folder checked below can come only from the
            // entry's Path. This call bypasses cmd(), hence the report folder is passed by hand.
            const RunResult launched = runToEnd({"/usr/bin/gio", "launch", entry.string()}, root.path(),
                {{"PROBE_REPORT_DIR", m_reports.path().string()}});
            EXPECT_EQ(launched.exitCode, 0) << folderName << ": " << launched.err;
            const auto report = awaitProbeReport(m_reports.path(), "Quillomet");
            ASSERT_TRUE(report) << folderName;
            EXPECT_EQ(report->argv, std::vector<std::string>{(folder / "Quillomet").string()}) << folderName;
            EXPECT_EQ(report->cwd, folder) << folderName;
        }

        // The name with .exe is accepted too. Switching off must delete the entry file, not just
        // mark it as disabled.
        const RunResult removed = cmd({"/c", "regedit.exe", "/s", off}, folder);
        ASSERT_EQ(removed.exitCode, 0) << folderName << ": " << removed.err;
        EXPECT_FALSE(fs::exists(entry)) << folderName;
    }
}

TEST_F(InterpreterTest, ShippedRegistryFilesAreUtf16WithTheRunKey)
{
    for (const char* name : {"开机自启动.reg", "取消自启动.reg"}) {
        const std::string bytes = readFile(appDir() / name);
        EXPECT_TRUE(bytes.starts_with("\xFF\xFE")) << name;
        // The header line has 36 characters of two bytes each behind the two-byte order mark, 74
        // bytes in all; utf16le adds the mark itself.
        EXPECT_EQ(bytes.substr(0, 2 + 2 * 36), utf16le("Windows Registry Editor Version 5.00")) << name;
    }
}

} // namespace
