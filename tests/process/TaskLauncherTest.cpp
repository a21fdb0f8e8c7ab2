/*
 * Starts real processes to check how programs are launched, tied to their starter, recognised
 * again and ended. Copies of the probe program play all the parts: environment variables make a
 * copy report its process id, arguments and folder, and stay alive. Children inherit these
 * variables, so they have to be set before a launch, and tests wait for the report before they
 * judge what was started. The launcher also keeps track of the command interpreters it started, so
 * that these can be ended without touching other processes.
 */
#include "platform/process/TaskLauncher.h"

#include "platform/process/CommandLine.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/LaunchError.h"
#include "platform/process/ProcessIdentity.h"
#include "platform/process/ProgramSearch.h"
#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace process_test;

// Runs body with this process's standard output going to file, as a
// redirected starter's does.
template <typename Body> void withStandardOutputIn(const fs::path& file, Body body)
{
#ifdef _WIN32
    // The handle has to be inheritable, or a child process could not receive it as its standard
    // output.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE output =
        ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS, 0, nullptr);
    // A failed assertion leaves only this helper, before body has run; the calling test goes on.
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    const HANDLE saved = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output);
    body();
    ::SetStdHandle(STD_OUTPUT_HANDLE, saved);
    ::CloseHandle(output);
#else
    // Text still in the buffer would otherwise be written after the switch and land in the file,
    // among the child's output.
    std::fflush(stdout);
    // Close-on-exec keeps this extra descriptor out of the child. The copy that dup2 makes as
    // standard output does not carry the flag, so the child still gets that one.
    const int output = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(output, 0);
    // dup2 closes the old standard output, so a second descriptor has to hold it open until it is
    // put back.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(output, STDOUT_FILENO);
    body();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(output);
#endif
}

// GoogleTest builds a new fixture for each test, so reports, programs and working folder are fresh
// and a report from one test cannot be taken for that of another.
class TaskLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set in the test's own process and inherited from there, also by what a started program
        // starts in turn.
        setEnvironment("PROBE_REPORT_DIR", m_reports.path().string());
        setEnvironment("PROBE_STAY", "1");
    }
    // Runs before the folders of the fixture are destroyed. The order matters on Windows, where
    // the file of a running program cannot be deleted.
    void TearDown() override
    {
        unsetEnvironment("PROBE_REPORT_DIR");
        unsetEnvironment("PROBE_STAY");
        endAllChildren();
    }

    TempDir m_reports;
    TempDir m_programs;
    TempDir m_work;
};

// The words reach the program as they were written, also where the command
// line is built again for the system (on Windows the probe splits it by
// CommandLineToArgvW), in a working folder whose name needs quoting.
TEST_F(TaskLauncherTest, StartsTheProgramWithItsWordsInTheWorkingFolder)
{
    copyExecutable(probeProgram(), m_programs / programFile("Quillomet"));
    // Both the space and the characters outside ASCII have to survive the way to the child's
    // working folder.
    const fs::path work = m_work / fs::path(u8"工作 目录");
    fs::create_directory(work);
    process::TaskLauncher launcher(m_programs.path());
    const int task =
        launcher.launch(R"(Quillomet.exe --flag "two words" "say ""hi""" back\slash "" 开机自启动.reg)", work);

    // The launch does not wait for the program's report, so it has to be awaited here.
    const auto report = awaitProbeReport(m_reports.path(), "Quillomet");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->pid, task) << "the task number is the started program's process id";
    // The first argument is the full path of the file that was found, not the word typed. The part
    // "say ""hi""" arrives as say "hi", and the empty pair of quotes as an empty argument of its
    // own.
    EXPECT_EQ(report->argv,
        (std::vector<std::string>{(m_programs / programFile("Quillomet")).string(), "--flag", "two words",
            R"(say "hi")", R"(back\slash)", "", "开机自启动.reg"}));
    EXPECT_EQ(report->cwd, work);
    EXPECT_TRUE(process::identifyProcess(task));
}

TEST_F(TaskLauncherTest, ReportsWhatItCannotStart)
{
    writeFile(m_programs / "notExecutable", "data");
    copyExecutable(probeProgram(), m_programs / programFile("fine"));
    process::TaskLauncher launcher(m_programs.path());
    // The second string is a piece that the error text must contain: the word as it was typed, in
    // quotes, so that a user can tell which program is meant.
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty command line"},
        {"no-such-program.exe", "\"no-such-program.exe\""},
        {"notExecutable", "\"notExecutable\""},
    };
    for (const auto& [line, message] : cases) {
        try {
            launcher.launch(line, m_work.path());
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the other lines are still tried.
            ADD_FAILURE() << line;
        } catch (const process::LaunchError& fault) {
            EXPECT_NE(std::string(fault.what()).find(message), std::string::npos) << fault.what();
        }
    }
    try {
        // The program itself can be started, as far as its file goes, so only the folder can be at
        // fault and the message has to name it.
        launcher.launch("fine", m_work / "gone");
        ADD_FAILURE() << "started in a missing folder";
    } catch (const process::LaunchError& fault) {
        EXPECT_NE(std::string(fault.what()).find((m_work / "gone").string()), std::string::npos) << fault.what();
    }
}

// The child is tied to its starter: ending the starter by force (which gives
// it no chance to end the child itself) ends the child.
TEST_F(TaskLauncherTest, TiedChildEndsWithItsStarter)
{
    copyExecutable(probeProgram(), m_programs / programFile("starter"));
    copyExecutable(probeProgram(), m_programs / programFile("box"));
    process::TaskLauncher launcher(m_programs.path());
    // Makes a chain of three: this test launches the starter, which runs box as its tied child.
    // Joining the words quotes "an argument", so that it reaches box as one argument.
    const int starter = launcher.launch(
        process::joinCommandLine({"starter", "--tied", (m_programs / programFile("box")).string(), "an argument"}),
        m_work.path());
    const auto box = awaitProbeReport(m_reports.path(), "box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->argv, (std::vector<std::string>{(m_programs / programFile("box")).string(), "an argument"}));
    // Taken while the starter still runs, because ending a process needs its start time as well as
    // its id.
    const auto starterIdentity = process::identifyProcess(starter);
    ASSERT_TRUE(starterIdentity);
    EXPECT_TRUE(process::identifyProcess(box->pid));

    ASSERT_TRUE(process::endProcess(*starterIdentity));
    EXPECT_TRUE(waitUntilGone(box->pid)) << "the tied child outlived its starter";
}

TEST_F(TaskLauncherTest, TiedChildKeepsTheStandardStreamsAndReturnsItsStatus)
{
    // The call returns the child's exit status and so waits for its end; a probe told to stay
    // would hold the test up.
    unsetEnvironment("PROBE_STAY");
    // One success and one other value, so that neither a fixed result nor a mere yes or no could
    // pass.
    for (const char* status : {"0", "7"}) {
        setEnvironment("PROBE_EXIT_STATUS", status);
        EXPECT_EQ(process::runTiedChild(probeProgram(), {probeProgram().string()}), std::atoi(status));
    }
    // Left in place, the last value would make the next child return 7 where 0 is expected.
    unsetEnvironment("PROBE_EXIT_STATUS");

    setEnvironment("PROBE_SAY", "said through the starter's output");
    const fs::path output = m_work / "output";
    withStandardOutputIn(
        output, [&] { EXPECT_EQ(process::runTiedChild(probeProgram(), {probeProgram().string()}), 0); });
    // TearDown does not clear this variable, so it is removed here, as is the exit status above.
    unsetEnvironment("PROBE_SAY");
    // Compares the whole file, so output from anything but the child would fail the test too.
    EXPECT_EQ(readFile(output), "said through the starter's output") << "the child keeps the standard streams";

    // A program that cannot be started has to show up as an exception, not as an exit status that
    // the child might have returned itself.
    const fs::path missing = m_programs / programFile("missing");
    try {
        process::runTiedChild(missing, {missing.string()});
        ADD_FAILURE() << "a missing program was run";
    } catch (const process::LaunchError& fault) {
        EXPECT_NE(std::string(fault.what()).find(missing.string()), std::string::npos) << fault.what();
    }
}

// A remembered process id may since belong to another process; only the
// start time tells them apart.
TEST_F(TaskLauncherTest, EndsOnlyTheVeryProcessRemembered)
{
    copyExecutable(probeProgram(), m_programs / programFile("stayer"));
    const process::ProcessIdentity identity = process::startDetached(
        m_programs / programFile("stayer"), {(m_programs / programFile("stayer")).string()}, m_work.path());
    ASSERT_TRUE(awaitProbeReport(m_reports.path(), "stayer"));
    EXPECT_EQ(process::identifyProcess(identity.pid), identity);
    // Plays a process that got the same id later: the id matches and the start time is off by one.
    // This spares the test from waiting until the system really uses an id again.
    const process::ProcessIdentity reused{identity.pid, identity.startTime + 1};
    EXPECT_FALSE(process::isRunning(reused));
    EXPECT_FALSE(process::endProcess(reused));
    EXPECT_TRUE(process::isRunning(identity)) << "a process with a reused id must not be hit";

    EXPECT_TRUE(process::endProcess(identity));
    EXPECT_TRUE(waitUntilGone(identity.pid));
    EXPECT_FALSE(process::isRunning(identity));
    // Ending a process that is already gone reports false and does not throw.
    EXPECT_FALSE(process::endProcess(identity));
}

#ifdef _WIN32

// The interpreter is the system's own: one of that name in the program or
// the working folder is never run in its place. Quitting ends it while it
// runs, and not what it started.
TEST_F(TaskLauncherTest, RunsTheSystemsInterpreterAndEndsOnlyItWhileItRuns)
{
    // Decoys: run in place of the real interpreter, one of them would leave a cmd.report, which
    // the last line of the test looks for.
    copyExecutable(probeProgram(), m_programs / "cmd.exe");
    copyExecutable(probeProgram(), m_work / "cmd.exe");
    copyExecutable(probeProgram(), m_work / "Quillomet.exe");
    process::TaskLauncher launcher(m_programs.path());
    const int ended = launcher.launch("CMD.EXE /c exit 0", m_work.path());
    // The interpreter ends by itself here, and only after that must it be missing from the running
    // ones.
    ASSERT_TRUE(waitUntilGone(ended));
    EXPECT_TRUE(launcher.runningInterpreters().empty());
    EXPECT_EQ(launcher.endStartedInterpreters(), 0);

    // The interpreter waits for the console program it runs, which stays.
    const int interpreter = launcher.launch("cmd /c Quillomet.exe", m_work.path());
    // Once this report is there, the interpreter has started its program and is waiting for it, so
    // the count that follows does not depend on timing.
    const auto overlay = awaitProbeReport(m_reports.path(), "Quillomet");
    ASSERT_TRUE(overlay);
    ASSERT_EQ(launcher.runningInterpreters().size(), 1u);
    EXPECT_EQ(launcher.endStartedInterpreters(), 1);
    EXPECT_TRUE(waitUntilGone(interpreter));
    EXPECT_TRUE(process::identifyProcess(overlay->pid)) << "what the interpreter started lives on";
    EXPECT_FALSE(fs::exists(m_reports / "cmd.report"));
}

#else

TEST_F(TaskLauncherTest, StartedProgramOutlivesTheLauncherWhichKeepsNoChild)
{
    copyExecutable(probeProgram(), m_programs / "Quillomet");
    // The launcher is a process of its own here, so that it can end first.
    const RunResult result = runToEnd({probeProgram().string(), "--launch", m_programs.path().string(),
                                          m_work.path().string(), "Quillomet.exe --flag"},
        m_work.path(), {{"PROBE_REPORT_DIR", m_reports.path().string()}, {"PROBE_STAY", "1"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The launcher process prints the task number and then a word on whether it has children left.
    // If either is missing, the comparisons below fail.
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
    // The number belongs to the interpreter, not to the program it runs, so it can only be checked
    // for being positive; the program shows itself by its report.
    EXPECT_GT(launcher.launch("cmd /c Quillomet.exe", m_work.path()), 0);
    const auto report = awaitProbeReport(m_reports.path(), "Quillomet");
    ASSERT_TRUE(report);
    // The interpreter finds the program in the working folder and passes its full path as the
    // first argument.
    EXPECT_EQ(report->argv, std::vector<std::string>{(m_work / "Quillomet").string()});
}

TEST_F(TaskLauncherTest, NeverTakesTheInterpreterFromPath)
{
    TempDir onPath;
    copyExecutable(probeProgram(), onPath / "cmd");
    // Copied into a string at once, since the pointer from getenv may no longer be valid after the
    // variable is changed.
    const std::string savedPath = std::getenv("PATH");
    // The decoy's folder goes first, so that any search of PATH would meet it before a real
    // program of that name.
    setEnvironment("PATH", onPath.path().string() + ":" + savedPath);
    process::TaskLauncher launcher(m_programs.path());
    try {
        launcher.launch("cmd /c Quillomet.exe", m_work.path());
        ADD_FAILURE() << "an interpreter was run from PATH";
    } catch (const process::LaunchError& fault) {
        // The message names the program folder, where the interpreter was expected.
        EXPECT_NE(std::string(fault.what()).find(m_programs.path().string()), std::string::npos) << fault.what();
    }
    // Both a launch that wrongly succeeds and the expected error come through here, so PATH is
    // restored in either case.
    setEnvironment("PATH", savedPath);
    EXPECT_FALSE(fs::exists(m_reports / "cmd.report"));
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
    // Has the same file name as the interpreter but was not started by the launcher. As a direct
    // child of the test it can be watched with waitpid.
    const pid_t usersShell = startChild(elsewhere / "cmd", {"cmd"}, {{"PROBE_STAY", "1"}});

    process::TaskLauncher launcher(m_programs.path());
    const int interpreter = launcher.launch("cmd.exe /c something", m_work.path());
    const int overlay = launcher.launch("Quillomet", m_work.path());
    // Three probes run by now, but only the one launched under the interpreter's name counts.
    ASSERT_EQ(launcher.runningInterpreters().size(), 1u);
    EXPECT_EQ(launcher.runningInterpreters().front().pid, interpreter);

    EXPECT_EQ(launcher.endStartedInterpreters(), 1);
    EXPECT_TRUE(waitUntilGone(interpreter));
    EXPECT_TRUE(process::identifyProcess(overlay));
    // With WNOHANG, waitpid returns 0 while the child still runs; had it ended, its process id
    // would come back.
    EXPECT_EQ(::waitpid(usersShell, nullptr, WNOHANG), 0) << "the user's own shell must live on";
    EXPECT_TRUE(launcher.runningInterpreters().empty());
    EXPECT_EQ(launcher.endStartedInterpreters(), 0);
}

TEST_F(TaskLauncherTest, InterpretersThatEndedAreForgotten)
{
    TempDir app;
    copyExecutable(cmdProgram(), app / "cmd");
    process::TaskLauncher launcher(app.path());
    // The unique name matches no running process, so the command has nothing to end and soon
    // finishes.
    const int task = launcher.launch("cmd /c taskkill /im " + uniqueName("nothing"), m_work.path());
    ASSERT_TRUE(waitUntilGone(task));
    // Nobody asked for interpreters to be ended before this, so the list itself has to drop those
    // that finished on their own.
    EXPECT_TRUE(launcher.runningInterpreters().empty());
    EXPECT_EQ(launcher.endStartedInterpreters(), 0);
}

#endif

} // namespace
