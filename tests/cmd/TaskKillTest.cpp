#include "cmd/TaskKill.h"

#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace process_test;

class TaskKillTest : public ::testing::Test {
protected:
    void TearDown() override { endAllChildren(); }

    // Starts a copy of the probe that stays until killed, from a file named
    // fileName, told that its name is argv0.
    pid_t startStayer(const fs::path& dir, const std::string& fileName, const std::string& argv0,
        std::optional<uid_t> asUser = std::nullopt)
    {
        if (!fs::exists(dir / fileName))
            copyExecutable(probeProgram(), dir / fileName);
        const pid_t pid = startChild(dir / fileName, {argv0}, {{"PROBE_STAY", "1"}}, asUser);
        // Wait until it runs the probe, so that it is known by its own image name.
        waitFor([&] { return cmd::processImageName(pid) == fileName; });
        return pid;
    }

    static bool killedBy(pid_t pid, int signal)
    {
        const std::optional<int> status = waitForChild(pid);
        return status && WIFSIGNALED(*status) && WTERMSIG(*status) == signal;
    }

    static bool stillRuns(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

    template <typename Predicate> static void waitFor(Predicate done)
    {
        for (int i = 0; i < 4000 && !done(); ++i)
            ::usleep(5000);
    }

    TempDir m_dir;
    TempDir m_otherDir;
};

TEST_F(TaskKillTest, EndsEveryMatchingProcessOfThisUserAndNothingElse)
{
    // Longer than the 15 characters the kernel keeps as a process's short
    // name, so that only the full image name tells these two apart.
    const std::string victim = uniqueName("quillomet-victim-long");
    const std::string lookalike = victim + "x";
    const pid_t first = startStayer(m_dir.path(), victim, victim);
    const pid_t second = startStayer(m_otherDir.path(), victim, "renamed-in-argv0");
    const pid_t similar = startStayer(m_dir.path(), lookalike, lookalike);
    const pid_t pretender = startStayer(m_dir.path(), uniqueName("pretender"), victim);
    std::optional<pid_t> otherUser;
    if (::getuid() == 0)
        otherUser = startStayer(m_otherDir.path(), victim, victim, 65534);

    const RunResult result =
        runToEnd({cmdProgram().string(), "/c", "taskkill", "/f", "/im", victim + ".exe"}, m_dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(killedBy(first, SIGKILL));
    EXPECT_TRUE(killedBy(second, SIGKILL)) << "the image name is the program file's, not argv[0]";
    EXPECT_TRUE(stillRuns(similar)) << "a longer name that starts alike is another program";
    EXPECT_TRUE(stillRuns(pretender)) << "calling itself by the name in argv[0] does not make it that program";
    if (otherUser) {
        EXPECT_TRUE(stillRuns(*otherUser)) << "another user's process is never touched";
    }
    EXPECT_NE(result.out.find(std::to_string(first)), std::string::npos) << result.out;
}

// The kernel marks an executable that was removed while it runs with the
// suffix " (deleted)"; a file literally named so once passed for the program
// without it.
TEST_F(TaskKillTest, TheDeletedSuffixCountsOnlyForAFileThatIsGone)
{
    const std::string name = uniqueName("deletable");
    const std::string literal = name + " (deleted)";
    const pid_t impostor = startStayer(m_dir.path(), literal, literal);
    const pid_t removed = startStayer(m_otherDir.path(), name, name);
    fs::remove(m_otherDir / name);
    waitFor([&] { return cmd::processImageName(removed) == name && fs::exists(m_dir / literal); });
    EXPECT_EQ(cmd::processImageName(impostor), literal);
    EXPECT_EQ(cmd::processImageName(removed), name);

    const RunResult result =
        runToEnd({cmdProgram().string(), "/c", "taskkill", "/f", "/im", name + ".exe"}, m_dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(killedBy(removed, SIGKILL)) << "a program whose file was removed is still that program";
    EXPECT_TRUE(stillRuns(impostor)) << "a file named \"" << literal << "\" is another program";
}

TEST_F(TaskKillTest, NeverEndsItself)
{
    // An interpreter under its own unique name, so no other test's interpreter is hit.
    const std::string shellName = uniqueName("cmd-copy");
    copyExecutable(cmdProgram(), m_dir / shellName);
    const pid_t sibling = startStayer(m_otherDir.path(), shellName, shellName);

    const RunResult result =
        runToEnd({(m_dir / shellName).string(), "/c", "taskkill", "/f", "/im", shellName + ".exe"}, m_dir.path());
    EXPECT_TRUE(result.exited) << "the interpreter was killed by its own taskkill";
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(killedBy(sibling, SIGKILL));
}

TEST_F(TaskKillTest, WithoutForceAsksToEnd)
{
    const std::string name = uniqueName("polite");
    const pid_t pid = startStayer(m_dir.path(), name, name);
    const RunResult result = runToEnd({cmdProgram().string(), "/c", "taskkill.exe", "/IM", name}, m_dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(killedBy(pid, SIGTERM));
}

TEST_F(TaskKillTest, SaysSoWhenNothingMatches)
{
    const std::string name = uniqueName("nobody-runs-this") + ".exe";
    const RunResult result = runToEnd({cmdProgram().string(), "/c", "taskkill", "/f", "/im", name}, m_dir.path());
    EXPECT_EQ(result.exitCode, 128);
    EXPECT_NE(result.err.find(name), std::string::npos) << result.err;
}

} // namespace
