#include "launcher/Commands.h"

#include "launcher/StartAtLoginFile.h"
#include "platform/runtime/RunTimeError.h"
#include "platform/runtime/TextFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using launcher::Commands;
using Calls = std::vector<std::string>;

std::filesystem::path startAtLoginName()
{
    const std::string_view name = launcher::StartAtLoginFile::Name;
    return std::u8string(name.begin(), name.end());
}

// Holds the answer of the input box and records every call, with the exam
// date file's bytes at the moment of each.
class RecordingRuntime final : public Commands::Runtime {
public:
    explicit RecordingRuntime(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }

    std::optional<std::string> answer; // nothing: Cancel
    Calls calls;
    std::vector<std::string> fileAtCall;
    std::vector<std::string> startAtLoginFileAtCall;

    std::optional<std::string> InputBox(
        const std::string& prompt, const std::string& title, const std::string& defaultText) override
    {
        record("InputBox|" + prompt + "|" + title + "|" + defaultText);
        return answer;
    }
    void MsgBox(const std::string& text, const std::string& title) override { record("MsgBox|" + text + "|" + title); }
    void Shell(const std::string& commandLine) override { record("Shell|" + commandLine); }
    void endStartedInterpreters() override { record("endStartedInterpreters"); }
    // Returns to the handler like any other call, so the test goes on and can check what was
    // recorded.
    void End() override { record("End"); }

private:
    void record(const std::string& call)
    {
        calls.push_back(call);
        fileAtCall.push_back(test_support::bytesOf(m_folder / "gaokaoday.txt"));
        startAtLoginFileAtCall.push_back(test_support::bytesOf(m_folder / startAtLoginName()));
    }

    std::filesystem::path m_folder;
};

class CommandsTest : public ::testing::Test {
protected:
    std::filesystem::path dateFile() const { return m_dir / "gaokaoday.txt"; }
    std::string dateFileBytes() const { return test_support::bytesOf(dateFile()); }

    // Declared first because the two members below are built from its path, and m_commands also
    // from m_runtime; members are initialized in this order.
    test_support::TempFolder m_dir;
    RecordingRuntime m_runtime{m_dir.path()};
    Commands m_commands{m_runtime, m_dir.path()};
};

// The last part is the text the box offers at first; it is fixed, not taken from a saved file.
const std::string AskForYear = "InputBox|请输入你的高考的年份(4位数):|设置年份|2012";
const std::string StartOverlay = "Shell|cmd /c Quillomet.exe";

TEST_F(CommandsTest, SetYearWritesTheAnswerAsTypedThenStartsTheOverlay)
{
    // The answer goes between "6/7/" and the line end with no check or trimming, so "12" gives
    // "6/7/12". The last case spells out the UTF-8 bytes, three for each character.
    const std::pair<std::string, std::string> cases[] = {
        {"2012", "6/7/2012\r\n"},
        {"", "6/7/\r\n"}, // an emptied field, confirmed with OK
        {"12", "6/7/12\r\n"},
        {" 2012", "6/7/ 2012\r\n"},
        {"abcd", "6/7/abcd\r\n"},
        {"二〇一二", "6/7/\xe4\xba\x8c\xe3\x80\x87\xe4\xb8\x80\xe4\xba\x8c\r\n"},
    };
    for (const auto& [answer, bytes] : cases) {
        SCOPED_TRACE(answer);
        // Cleared together, so that index 1 below is again this case's Shell call. The date file
        // stays from case to case: after "2012" the empty answer must shrink it from 10 bytes to
        // 6.
        m_runtime.calls.clear();
        m_runtime.fileAtCall.clear();
        m_runtime.answer = answer;

        m_commands.StylerButton1_Click();

        EXPECT_EQ(m_runtime.calls, (Calls{AskForYear, StartOverlay}));
        // An assertion that stops the test, as the next check reads the second entry.
        ASSERT_EQ(m_runtime.fileAtCall.size(), 2u);
        // Written and closed before the overlay starts.
        EXPECT_EQ(m_runtime.fileAtCall[1], bytes);
        EXPECT_EQ(dateFileBytes(), bytes);
        // What the overlay reads back is the line as the launcher wrote it.
        EXPECT_EQ(runtime::TextFile::readAll(dateFile()), "6/7/" + answer + "\r\n");
    }
}

// Cancelling the year dialog once overwrote the saved year with "6/7/" and
// started an overlay that ended at its first tick.
TEST_F(CommandsTest, CancelInTheYearDialogChangesNothing)
{
    const std::string saved = "6/7/2031\r\n";
    test_support::writeBytes(dateFile(), saved);
    m_runtime.answer = std::nullopt;

    m_commands.StylerButton1_Click();

    EXPECT_EQ(m_runtime.calls, Calls{AskForYear});
    EXPECT_EQ(dateFileBytes(), saved);

    // With no file yet, none is made.
    std::filesystem::remove(dateFile());
    // The calls are not cleared, so the count below covers both cancelled dialogs.
    m_commands.StylerButton1_Click();
    EXPECT_FALSE(std::filesystem::exists(dateFile()));
    EXPECT_EQ(std::count(m_runtime.calls.begin(), m_runtime.calls.end(), StartOverlay), 0);
}

TEST_F(CommandsTest, SetYearAgainReplacesTheWholeFileAndStartsAnotherOverlay)
{
    // Longer than the second answer on purpose: 19 bytes are replaced by 10, and a write without
    // truncation would leave a tail.
    m_runtime.answer = "2012 and more";
    m_commands.StylerButton1_Click();
    m_runtime.answer = "2031";
    m_commands.StylerButton1_Click();

    EXPECT_EQ(dateFileBytes(), "6/7/2031\r\n");
    EXPECT_EQ(std::count(m_runtime.calls.begin(), m_runtime.calls.end(), StartOverlay), 2);
    // Nothing but the file itself: no temporary file stays beside it.
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::filesystem::path>{"gaokaoday.txt"});
}

TEST_F(CommandsTest, UnwritableDateFileStopsTheHandlerBeforeTheOverlayStarts)
{
    struct Case {
        const char* what;
        // Sets up the obstacle in the given folder and returns the working folder to hand to
        // Commands, which need not exist.
        std::function<std::filesystem::path(const std::filesystem::path&)> workingDir;
    };
    const Case cases[] = {
        {"a folder in the file's place",
            [](const std::filesystem::path& dir) {
                std::filesystem::create_directory(dir / "gaokaoday.txt");
                return dir;
            }},
        {"a working folder that is gone", [](const std::filesystem::path& dir) { return dir / "gone"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder dir;
        // Fresh objects for each case, so that neither the obstacle nor the recorded calls carry
        // over to the next.
        RecordingRuntime runtime(dir.path());
        Commands commands(runtime, c.workingDir(dir.path()));
        runtime.answer = "2012";
        try {
            commands.StylerButton1_Click();
            ADD_FAILURE() << "no run-time error";
        } catch (const runtime::RunTimeError& error) {
            // The error has to leave the handler and name the date file in both cases, even when
            // it is the folder that is missing.
            EXPECT_TRUE(test_support::contains(error.cause(), "gaokaoday.txt")) << error.message();
        }
        // The question was asked before the write failed; a Shell entry here would mean an overlay
        // started without its new date.
        EXPECT_EQ(runtime.calls, Calls{AskForYear});
    }
}

TEST_F(CommandsTest, OtherHandlersRunTheirCommandLinesAndNothingElse)
{
    struct Case {
        const char* handler;
        void (Commands::*click)();
        Calls calls;
    };
    const Case cases[] = {
        {"StylerButton2", &Commands::StylerButton2_Click, {"Shell|cmd /c taskkill /f /im Quillomet.exe"}},
        {"StylerButton3", &Commands::StylerButton3_Click,
            {"Shell|cmd /c regedit /s 开机自启动.reg", "MsgBox|已设置开机自启动|温馨提示"}},
        {"StylerButton4", &Commands::StylerButton4_Click,
            {"Shell|cmd /c regedit /s 取消自启动.reg", "MsgBox|已取消开机自启动|温馨提示"}},
        // Only the interpreters this launcher started end: no command line
        // that would end every interpreter of the user.
        {"Picture1", &Commands::Picture1_Click, {"endStartedInterpreters", "End"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        m_runtime.calls.clear();
        (m_commands.*c.click)();
        EXPECT_EQ(m_runtime.calls, c.calls);
        EXPECT_FALSE(std::filesystem::exists(dateFile()));
        // The shipped file is imported as it is.
        EXPECT_FALSE(std::filesystem::exists(m_dir / startAtLoginName()));
    }
}

TEST_F(CommandsTest, StartAtLoginWritesItsFileNamingTheOverlayBeforeImportingIt)
{
    const std::filesystem::path programFolder = m_dir.path() / "program";
    Commands commands(m_runtime, m_dir.path(), [&] { return programFolder; });
    // An earlier file, the shipped one, is replaced whole.
    test_support::writeBytes(m_dir / startAtLoginName(), "old");

    commands.StylerButton3_Click();

    EXPECT_EQ(m_runtime.calls, (Calls{"Shell|cmd /c regedit /s 开机自启动.reg", "MsgBox|已设置开机自启动|温馨提示"}));
    const std::u8string folder = programFolder.u8string();
    const std::string expected =
        launcher::StartAtLoginFile::bytes(std::string(reinterpret_cast<const char*>(folder.data()), folder.size()));
    ASSERT_EQ(m_runtime.startAtLoginFileAtCall.size(), 2u);
    // Written and closed before the interpreter imports it.
    EXPECT_EQ(m_runtime.startAtLoginFileAtCall[0], expected);
    EXPECT_EQ(test_support::bytesOf(m_dir / startAtLoginName()), expected);
}

// As the date file's: the handler stops with the error box, which names the
// file, and nothing is imported or confirmed.
TEST_F(CommandsTest, UnwritableStartAtLoginFileStopsTheHandlerBeforeTheImport)
{
    struct Case {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path&)> workingDir;
    };
    const Case cases[] = {
        {"a folder in the file's place",
            [](const std::filesystem::path& dir) {
                std::filesystem::create_directory(dir / startAtLoginName());
                return dir;
            }},
        {"a working folder that is gone", [](const std::filesystem::path& dir) { return dir / "gone"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder dir;
        RecordingRuntime runtime(dir.path());
        Commands commands(runtime, c.workingDir(dir.path()), [&] { return dir.path(); });
        try {
            commands.StylerButton3_Click();
            ADD_FAILURE() << "no run-time error";
        } catch (const runtime::RunTimeError& error) {
            EXPECT_TRUE(test_support::contains(error.cause(), "开机自启动.reg")) << error.message();
            EXPECT_TRUE(test_support::contains(error.message(), "Starting at login was not switched on."))
                << error.message();
        }
        EXPECT_EQ(runtime.calls, Calls{});
    }
}

} // namespace
