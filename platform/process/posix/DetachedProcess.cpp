#include "platform/process/DetachedProcess.h"

#include "platform/process/LaunchError.h"
#include "platform/process/posix/ProcessSignals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#include <sys/syscall.h>
#endif

extern char** environ;

namespace process {

namespace fs = std::filesystem;

namespace {

// What the grandchild reports when it could not become the program.
struct Failure {
    int stage; // 0: enter the working directory, 1: execute, 2: fork
    int error;
};

// After fork() in a process that may have other threads, only
// async-signal-safe calls are allowed; _Fork() is that kind of fork.
pid_t safeFork()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return ::_Fork();
#else
    return ::fork();
#endif
}

void writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= std::size_t(written);
    }
}

// Reads exactly size bytes; false on end of file or error.
bool readAll(int fd, void* data, std::size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

void resetSignals()
{
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaults { };
    defaults.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        ::sigaction(sig, &defaults, nullptr);
}

// Descriptors the starter left inheritable (its display connection, its
// files) are none of the program's business.
void closeOtherDescriptorsOnExec()
{
#if defined(SYS_close_range) && defined(CLOSE_RANGE_CLOEXEC)
    ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
}

[[noreturn]] void becomeProgram(
    const char* program, char* const* argv, const char* workingDir, int stdinFd, int failureFd)
{
    ::setsid();
    resetSignals();

    if (*workingDir != '\0' && ::chdir(workingDir) != 0) {
        const Failure failure{0, errno};
        writeAll(failureFd, &failure, sizeof failure);
        ::_exit(127);
    }
    ::dup2(stdinFd, STDIN_FILENO);
    closeOtherDescriptorsOnExec();
    ::execve(program, argv, environ);
    const Failure failure{1, errno};
    writeAll(failureFd, &failure, sizeof failure);
    ::_exit(127);
}

class Pipe {
public:
    Pipe()
    {
        if (::pipe2(m_fds, O_CLOEXEC) != 0)
            throw LaunchError(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return m_fds[0]; }
    int writeEnd() const { return m_fds[1]; }
    void closeRead() { closeFd(m_fds[0]); }
    void closeWrite() { closeFd(m_fds[1]); }

private:
    static void closeFd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int m_fds[2] = {-1, -1};
};

// argv as execve takes it, ending in a null pointer; made before a fork,
// after which the child may not allocate.
std::vector<char*> execArguments(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::string describe(const fs::path& program, const fs::path& workingDir, const Failure& failure)
{
    const std::string reason = std::strerror(failure.error);
    switch (failure.stage) {
    case 0:
        return "cannot start \"" + program.string() + "\": cannot enter the working directory \"" +
            workingDir.string() + "\": " + reason;
    case 1: return "cannot start \"" + program.string() + "\": " + reason;
    default: return "cannot start \"" + program.string() + "\": cannot create a process: " + reason;
    }
}

} // namespace

ProcessIdentity startDetached(const fs::path& program, const std::vector<std::string>& argv, const fs::path& workingDir)
{
    // Everything the children need is made ready here: after fork() they may
    // not allocate.
    const std::vector<char*> argPointers = execArguments(argv);
    const std::string programText = program.string();
    const std::string workingDirText = workingDir.string();

    const int stdinFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (stdinFd < 0)
        throw LaunchError(std::string("cannot open /dev/null: ") + std::strerror(errno));
    Pipe idPipe; // intermediate -> starter: the program's process id
    Pipe failurePipe; // program -> starter: why it could not start; closes on exec
    Pipe releasePipe; // starter -> intermediate: closed once the program is identified

    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        const int error = errno;
        ::close(stdinFd);
        throw LaunchError(describe(program, workingDir, Failure{2, error}));
    }
    if (intermediate == 0) {
        ::close(idPipe.readEnd());
        ::close(failurePipe.readEnd());
        ::close(releasePipe.writeEnd());
        const pid_t child = safeFork();
        if (child == 0) {
            ::close(idPipe.writeEnd());
            ::close(releasePipe.readEnd());
            becomeProgram(
                programText.c_str(), argPointers.data(), workingDirText.c_str(), stdinFd, failurePipe.writeEnd());
        }
        if (child < 0) {
            const Failure failure{2, errno};
            writeAll(failurePipe.writeEnd(), &failure, sizeof failure);
            ::_exit(1);
        }
        ::close(failurePipe.writeEnd());
        writeAll(idPipe.writeEnd(), &child, sizeof child);
        // While this process lives, the program stays its child: even if it
        // ends at once, its id cannot be reused before the starter read its
        // start time.
        char ignored;
        while (::read(releasePipe.readEnd(), &ignored, 1) < 0 && errno == EINTR) { }
        ::_exit(0);
    }

    ::close(stdinFd);
    idPipe.closeWrite();
    failurePipe.closeWrite();
    releasePipe.closeRead();

    pid_t child = -1;
    const bool gotId = readAll(idPipe.readEnd(), &child, sizeof child);
    Failure failure{};
    const bool failed = readAll(failurePipe.readEnd(), &failure, sizeof failure);
    std::optional<ProcessStatus> status;
    if (gotId && !failed)
        status = readProcessStatus(child);

    releasePipe.closeWrite();
    int ignoredStatus = 0;
    while (::waitpid(intermediate, &ignoredStatus, 0) < 0 && errno == EINTR) { }

    if (failed)
        throw LaunchError(describe(program, workingDir, failure));
    if (!gotId || !status)
        throw LaunchError("cannot start \"" + programText + "\": the starting process ended unexpectedly");
    return ProcessIdentity{child, status->startTime};
}

int runTiedChild(const fs::path& program, const std::vector<std::string>& argv)
{
    const std::vector<char*> argPointers = execArguments(argv);
    const std::string programText = program.string();
    Pipe failurePipe; // child -> starter: why it could not start; closes on exec

    const pid_t parent = ::getpid();
    const pid_t child = safeFork();
    if (child < 0)
        throw LaunchError(describe(program, {}, Failure{2, errno}));
    if (child == 0) {
        // Set before the check: a parent that died in between is seen by
        // getppid(), one that dies after it by the kernel.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        resetSignals();
        closeOtherDescriptorsOnExec();
        ::execve(programText.c_str(), argPointers.data(), environ);
        const Failure failure{1, errno};
        writeAll(failurePipe.writeEnd(), &failure, sizeof failure);
        ::_exit(127);
    }
    failurePipe.closeWrite();
    Failure failure{};
    const bool failed = readAll(failurePipe.readEnd(), &failure, sizeof failure);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (failed)
        throw LaunchError(describe(program, {}, failure));
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace process
