#include "platform/process/TaskLauncher.h"

#include "platform/process/LaunchError.h"
#include "platform/process/ProcessIdentity.h"
#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace process_test;

class TaskLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("PROBE_REPORT_DIR", m_reports.path().c_str(), 1);
        ::setenv("PROBE_STAY", "1", 1);
    }
    void TearDown() override
    {
        ::unsetenv("PROBE_REPORT_DIR");
        ::unsetenv("PROBE_STAY");
        endAllChildren();
    }

    TempDir m_reports;
    TempDir m_programs;
    TempDir m_work;
};

TEST_F(TaskLauncherTest, StartedProgramOutlivesTheLauncherWhichKeepsNoChild)
{
    copyExecutable(probeProgram(), m_programs / "Quillomet");
    // The launcher is a process of its own here, so that it can end first.
    const RunResult result = runToEnd({probeProgram().string(), "--launch", m_programs.path().string(),
                                          m_work.path().string(), "Quillomet.exe --flag"},
        m_work.path(), {{"PROBE_REPORT_DIR", m_reports.path().string()}, {"PROBE_STAY", "1"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream words(result.out);
    int task = 0;
    std::string children;
    words >> task >> children;
    EXPECT_EQ(children, "no-children") << "the launcher is left with no child and so with no zombie";

    const auto report = awaitProbeReport(m_reports.path(), "Quillomet");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->pid, task) << "the task number is the started program's process id";
    EXPECT_EQ(report->argv, (std::vector<std::string>{(m_programs / "Quillomet").string(), "--flag"}));
    EXPECT_EQ(report->cwd, m_work.path());
    EXPECT_TRUE(process::identifyProcess(task)) << "the program runs on after the launcher ended";
}

TEST_F(TaskLauncherTest, RunsTheInterpreterBesideTheProgram)
{
    TempDir app;
    copyExecutable(cmdProgram(), app / "cmd");
    copyExecutable(probeProgram(), m_work / "Quillomet");
    process::TaskLauncher launcher(app.path());
    EXPECT_GT(launcher.launch("cmd /c Quillomet.exe", m_work.path()), 0);
    const auto report = awaitProbeReport(m_reports.path(), "Quillomet");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->argv, std::vector<std::string>{(m_work / "Quillomet").string()});
}

TEST_F(TaskLauncherTest, NeverTakesTheInterpreterFromPath)
{
    TempDir onPath;
    copyExecutable(probeProgram(), onPath / "cmd");
    const std::string savedPath = std::getenv("PATH");
    ::setenv("PATH", (onPath.path().string() + ":" + savedPath).c_str(), 1);
    process::TaskLauncher launcher(m_programs.path());
    try {
        launcher.launch("cmd /c Quillomet.exe", m_work.path());
        ADD_FAILURE() << "an interpreter was run from PATH";
    } catch (const process::LaunchError& fault) {
        EXPECT_NE(std::string(fault.what()).find(m_programs.path().string()), std::string::npos) << fault.what();
    }
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(fs::exists(m_reports / "cmd.report"));
}

TEST_F(TaskLauncherTest, ReportsWhatItCannotStart)
{
    writeFile(m_programs / "notExecutable", "data");
    copyExecutable(probeProgram(), m_programs / "fine");
    process::TaskLauncher launcher(m_programs.path());
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty command line"},
        {"no-such-program.exe", "\"no-such-program.exe\""},
        {"notExecutable", "\"notExecutable\""},
    };
    for (const auto& [line, message] : cases) {
        try {
            launcher.launch(line, m_work.path());
            ADD_FAILURE() << line;
        } catch (const process::LaunchError& fault) {
            EXPECT_NE(std::string(fault.what()).find(message), std::string::npos) << fault.what();
        }
    }
    try {
        launcher.launch("fine", m_work / "gone");
        ADD_FAILURE() << "started in a missing folder";
    } catch (const process::LaunchError& fault) {
        EXPECT_NE(std::string(fault.what()).find((m_work / "gone").string()), std::string::npos) << fault.what();
    }
}

// Quitting ends only the interpreters this launcher started and that still
// run: not a shell of the user's that shares their name, not what the
// interpreters started, not another program the launcher started directly.
TEST_F(TaskLauncherTest, EndsOnlyItsOwnInterpretersThatStillRun)
{
    // A stand-in interpreter that stays, as one busy with a slow command would.
    copyExecutable(probeProgram(), m_programs / "cmd");
    copyExecutable(probeProgram(), m_programs / "Quillomet");
    TempDir elsewhere;
    copyExecutable(probeProgram(), elsewhere / "cmd");
    const pid_t usersShell = startChild(elsewhere / "cmd", {"cmd"}, {{"PROBE_STAY", "1"}});

    process::TaskLauncher launcher(m_programs.path());
    const int interpreter = launcher.launch("cmd.exe /c something", m_work.path());
    const int overlay = launcher.launch("Quillomet", m_work.path());
    ASSERT_EQ(launcher.runningInterpreters().size(), 1u);
    EXPECT_EQ(launcher.runningInterpreters().front().pid, interpreter);

    EXPECT_EQ(launcher.endStartedInterpreters(), 1);
    EXPECT_TRUE(waitUntilGone(interpreter));
    EXPECT_TRUE(process::identifyProcess(overlay));
    EXPECT_EQ(::waitpid(usersShell, nullptr, WNOHANG), 0) << "the user's own shell must live on";
    EXPECT_TRUE(launcher.runningInterpreters().empty());
    EXPECT_EQ(launcher.endStartedInterpreters(), 0);
}

TEST_F(TaskLauncherTest, InterpretersThatEndedAreForgotten)
{
    TempDir app;
    copyExecutable(cmdProgram(), app / "cmd");
    process::TaskLauncher launcher(app.path());
    const int task = launcher.launch("cmd /c taskkill /im " + uniqueName("nothing"), m_work.path());
    ASSERT_TRUE(waitUntilGone(task));
    EXPECT_TRUE(launcher.runningInterpreters().empty());
    EXPECT_EQ(launcher.endStartedInterpreters(), 0);
}

// A remembered process id may since belong to another process; only the
// start time tells them apart.
TEST(ProcessIdentity, SignalsOnlyTheVeryProcessRemembered)
{
    const pid_t child = startChild(probeProgram(), {"stayer"}, {{"PROBE_STAY", "1"}});
    const auto identity = process::identifyProcess(child);
    ASSERT_TRUE(identity);
    const process::ProcessIdentity reused{child, identity->startTime + 1};
    EXPECT_FALSE(process::isRunning(reused));
    EXPECT_FALSE(process::signalProcess(reused, SIGKILL));
    EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "a process with a reused id must not be hit";

    EXPECT_TRUE(process::isRunning(*identity));
    EXPECT_TRUE(process::signalProcess(*identity, SIGKILL));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_FALSE(process::isRunning(*identity));
    EXPECT_FALSE(process::signalProcess(*identity, SIGKILL));
}

} // namespace
