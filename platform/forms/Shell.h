#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace process {
class TaskLauncher;
}

namespace forms {

// Launching a command line with its window hidden: the program it names starts
// in the program's current working directory and runs on its own. run()
// returns its task number at once and never waits for it, nor looks at how it
// ends. The command interpreter ("cmd") is taken only from the program's own
// folder; see process::TaskLauncher for how the rest is found.
class Shell {
public:
    // Told why a command line could not be started; by default the reason goes
    // to standard error.
    using FailureReporter = std::function<void(const std::string& message)>;

    // programFolder: where the interpreter lies; empty: the running
    // program's own folder, wherever it is when a command line starts.
    explicit Shell(const std::filesystem::path& programFolder = {}, FailureReporter reporter = {});
    ~Shell();

    // The task number, or 0 when the command line could not be started (no
    // such program, a working directory that is gone); the reason is reported
    // naming the program, and the caller goes on, as it would had the
    // program started and failed at once.
    // workingDir: empty for this program's current folder, whatever its name.
    int run(const std::string& commandLine, const std::filesystem::path& workingDir = {});

    // Ends by force every interpreter task this Shell started that still
    // runs, and nothing else; returns how many.
    int endStartedInterpreters();

private:
    std::unique_ptr<process::TaskLauncher> m_launcher;
    FailureReporter m_reporter;
};

} // namespace forms
