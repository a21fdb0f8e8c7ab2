#pragma once

#include "tests/support/ChildReaper.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace process_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: only a broken program ever waits this long.
constexpr std::chrono::milliseconds Patience = 20s;

fs::path probeProgram();
#ifndef _WIN32
fs::path cmdProgram();
fs::path appDir();
#endif

// name with the system's suffix of programs: "name.exe" on Windows.
std::string programFile(const std::string& name);

// Sets or removes a variable of this process's environment, which the
// programs it starts inherit.
void setEnvironment(const std::string& name, const std::string& value);
void unsetEnvironment(const std::string& name);

// A fresh folder under the system's temporary folder, readable by everyone
// (another user's process must be able to run programs from it), removed at
// the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return m_path; }
    fs::path operator/(const fs::path& name) const { return m_path / name; }

private:
    fs::path m_path;
};

// Running programs as children of the test, on POSIX.
#ifndef _WIN32
using Environment = std::map<std::string, std::string>;

struct RunResult {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs a program to its end in cwd, with extra environment variables.
RunResult runToEnd(const std::vector<std::string>& argv, const fs::path& cwd, const Environment& env = {});

// Starts a program as a child of the test; argv[0] may differ from program.
// With asUser, the child takes that user and group id before it starts.
pid_t startChild(const fs::path& program, const std::vector<std::string>& argv, const Environment& env = {},
    std::optional<uid_t> asUser = std::nullopt);

// Waits for a child of the test to end; its wait status, or nothing on timeout.
std::optional<int> waitForChild(pid_t child);
#endif

// Waits until a process that is not necessarily the test's child is gone or
// has exited.
bool waitUntilGone(int pid);

bool waitForFile(const fs::path& file);

struct ProbeReport {
    int pid = 0;
    fs::path cwd;
    std::vector<std::string> argv;
};

// Waits for and reads the report the probe writes when started as name.
std::optional<ProbeReport> awaitProbeReport(const fs::path& reportDir, const std::string& name);

void copyExecutable(const fs::path& from, const fs::path& to);

// name-<test process id>, so that tests running at the same time, and any
// other process of the user, never share an image name with ours.
std::string uniqueName(const std::string& stem);

using test_support::endAllChildren;

// A path from text in UTF-8 (on POSIX from the bytes as they are).
fs::path pathFromText(const std::string& text);

std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, const std::string& bytes);

// UTF-16LE with byte order mark, from UTF-8 text.
std::string utf16le(const std::string& utf8);

} // namespace process_test
