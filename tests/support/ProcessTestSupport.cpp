/*
 * Starts programs for the tests, waits for them under a deadline and reads back what they wrote.
 * On POSIX a child's environment is put together from this process's own at the moment of
 * starting, so variables have to be set before that. The waits share one polling loop bounded by
 * Patience and report a timeout through their return value; runToEnd, which chains start, wait and
 * reading of output, turns it into an exception. A child from startChild is left to the caller to
 * wait for.
 */
#include "tests/support/ProcessTestSupport.h"

#include "platform/process/ProcessIdentity.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace process_test {

namespace {

int currentProcessId()
{
#ifdef _WIN32
    return int(::GetCurrentProcessId());
#else
    return int(::getpid());
#endif
}

// The condition is tested before the clock, so it is tried at least once, and once more after the
// last sleep: something that comes true during that sleep still counts as success.
template <typename Predicate> bool waitFor(Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

#ifndef _WIN32
std::vector<std::string> environmentWith(const Environment& extra)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // An inherited variable that extra also names is left out, so the child never sees two
        // entries for it. "PATH=/bin" is compared as "PATH".
        if (!extra.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : extra)
        entries.push_back(name + "=" + value);
    return entries;
}

// The result points into the strings themselves, so they must outlive it and stay unchanged while
// it is used. The closing null is how exec and spawn find the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& text : strings)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}
#endif

} // namespace

fs::path probeProgram() { return QUILLOMET_TEST_PROBE; }
#ifndef _WIN32
fs::path cmdProgram() { return QUILLOMET_TEST_CMD; }
fs::path appDir() { return QUILLOMET_TEST_APP_DIR; }
#endif

std::string programFile(const std::string& name)
{
#ifdef _WIN32
    return name + ".exe";
#else
    return name;
#endif
}

// On Windows an empty value removes the variable, while on POSIX it stays set and empty.
void setEnvironment(const std::string& name, const std::string& value)
{
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value.c_str());
#else
    ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

void unsetEnvironment(const std::string& name)
{
#ifdef _WIN32
    ::_putenv_s(name.c_str(), "");
#else
    ::unsetenv(name.c_str());
#endif
}

TempDir::TempDir()
{
#ifdef _WIN32
    for (int attempt = 0;; ++attempt) {
        m_path = fs::temp_directory_path() /
            ("shell-test-" + std::to_string(currentProcessId()) + "-" + std::to_string(attempt));
        // False means the folder already exists, perhaps left by an earlier process with the same
        // id, and the next number is tried. Other failures throw, which ends the loop.
        if (fs::create_directory(m_path))
            break;
    }
#else
    std::string pattern = (fs::temp_directory_path() / "shell-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
#endif
    // mkdtemp creates the folder for its owner alone; this opens it to other users for reading and
    // entering.
    fs::permissions(m_path,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
            fs::perms::others_exec);
}

TempDir::~TempDir()
{
    // With an error code the removal reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

#ifndef _WIN32
RunResult runToEnd(const std::vector<std::string>& argv, const fs::path& cwd, const Environment& env)
{
    // Output goes to files, not pipes: nobody reads while the child runs, and a full pipe would
    // block it until the timeout.
    TempDir output;
    const fs::path outFile = output / "out";
    const fs::path errFile = output / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in order before the program is executed, so a relative argv[0] is looked up
    // from cwd.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<std::string> args = argv;
    std::vector<std::string> envStrings = environmentWith(env);
    pid_t child = -1;
    const int error = ::posix_spawn(
        &child, argv.front().c_str(), &actions, nullptr, pointers(args).data(), pointers(envStrings).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot run " + argv.front());

    RunResult result;
    const std::optional<int> status = waitForChild(child);
    // On timeout the child is killed and reaped before the throw, so neither a running process nor
    // a zombie remains.
    if (!status) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        throw std::runtime_error(argv.front() + " did not end");
    }
    result.exited = WIFEXITED(*status);
    // A child killed by signal 9 gives exited false, exitCode -1 and signal 9.
    result.exitCode = result.exited ? WEXITSTATUS(*status) : -1;
    result.signal = WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    return result;
}

pid_t startChild(
    const fs::path& program, const std::vector<std::string>& argv, const Environment& env, std::optional<uid_t> asUser)
{
    std::vector<std::string> args = argv;
    std::vector<std::string> envStrings = environmentWith(env);
    // Everything that allocates memory is done before the fork: in the child, a lock held by
    // another thread at that moment would never be released.
    std::vector<char*> argPointers = pointers(args);
    std::vector<char*> envPointers = pointers(envStrings);
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        // Groups go first and the user id last, because a process that has given up root may no
        // longer change its groups. Status 126 means the change of user failed, 127 that the
        // program could not be executed.
        if (asUser &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(*asUser, *asUser, *asUser) != 0 ||
                ::setresuid(*asUser, *asUser, *asUser) != 0))
            ::_exit(126);
        ::execve(program.c_str(), argPointers.data(), envPointers.data());
        ::_exit(127);
    }
    return child;
}

std::optional<int> waitForChild(pid_t child)
{
    int status = 0;
    const bool ended = waitFor([&] {
        // WNOHANG keeps the deadline in force. Success also reaps the child, so its status can be
        // fetched only once.
        const pid_t got = ::waitpid(child, &status, WNOHANG);
        return got == child || (got < 0 && errno != EINTR);
    });
    return ended ? std::optional(status) : std::nullopt;
}
#endif

bool waitUntilGone(int pid)
{
    return waitFor([&] { return !process::identifyProcess(pid); });
}

bool waitForFile(const fs::path& file)
{
    return waitFor([&] { return fs::exists(file); });
}

std::optional<ProbeReport> awaitProbeReport(const fs::path& reportDir, const std::string& name)
{
    const fs::path file = reportDir / (name + ".report");
    // The probe writes under a temporary name and then renames, so a report that exists is already
    // complete.
    if (!waitForFile(file))
        return std::nullopt;
    const std::string text = readFile(file);
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Each field ends with a NUL, so "7", "/tmp" and "probe" give exactly three fields, and empty
    // arguments are kept.
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    if (fields.size() < 3)
        return std::nullopt;
    ProbeReport report;
    report.pid = std::stoi(fields[0]);
    report.cwd = pathFromText(fields[1]);
    report.argv.assign(fields.begin() + 2, fields.end());
    return report;
}

void copyExecutable(const fs::path& from, const fs::path& to)
{
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
            fs::perms::others_exec);
}

std::string uniqueName(const std::string& stem) { return stem + "-" + std::to_string(currentProcessId()); }

fs::path pathFromText(const std::string& text)
{
#ifdef _WIN32
    return fs::path(std::u8string(text.begin(), text.end()));
#else
    return fs::path(text);
#endif
}

std::string readFile(const fs::path& file)
{
    // Binary mode keeps line ends and NULs as they are. A file that cannot be opened reads as an
    // empty string.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string utf16le(const std::string& utf8)
{
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone decides the length, so the text must be well-formed UTF-8. For C3 A9
        // the length is 2, the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9, written as E9 00.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += std::size_t(length);
        auto unit = [&](char32_t u) {
            out += char(u & 0xFF);
            out += char(u >> 8);
        };
        // Characters beyond 16 bits become a surrogate pair. U+1F600 less 0x10000 is 0xF600, whose
        // upper part 0x3D gives D83D and lower part 0x200 gives DE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

} // namespace process_test
