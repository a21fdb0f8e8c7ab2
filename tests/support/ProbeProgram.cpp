// Started by the shell tests in place of real programs.
//
//   test_probe                 writes a report of how it was started into
//                               $PROBE_REPORT_DIR/<name it was started as>.report
//                               (id, working directory, arguments as the
//                               system's own rules split its command line,
//                               NUL-separated), writes $PROBE_SAY to standard
//                               output, then stays until killed if $PROBE_STAY
//                               is set, else ends with the status
//                               $PROBE_EXIT_STATUS (0 if unset).
//   test_probe --launch PROGRAM_DIR WORKING_DIR COMMAND_LINE
//                               (POSIX) launches the command line as the
//                               launcher does, prints the task number and
//                               whether this process is left with any child,
//                               and ends.
//   test_probe --tied PROGRAM [ARGUMENT...]
//                               runs PROGRAM as a tied child with those
//                               arguments and ends with its status.
#include "platform/process/DetachedProcess.h"
#include "platform/process/TaskLauncher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

int processId()
{
#ifdef _WIN32
    return int(::GetCurrentProcessId());
#else
    return int(::getpid());
#endif
}

// The arguments as the system hands them over: on Windows split from the
// command line by CommandLineToArgvW, in UTF-8, rather than the C runtime's
// copy in the ANSI code page.
std::vector<std::string> arguments(int argc, char** argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(fs::path(words[i]).string());
    ::LocalFree(words);
    return args;
#else
    return std::vector<std::string>(argv, argv + argc);
#endif
}

#ifndef _WIN32
int launch(const std::vector<std::string>& args)
{
    try {
        process::TaskLauncher launcher(args[2]);
        const int task = launcher.launch(args[4], args[3]);
        const bool noChildren = ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
        std::cout << task << (noChildren ? " no-children" : " has-children") << std::endl;
        return 0;
    } catch (const std::exception& fault) {
        std::cerr << fault.what() << std::endl;
        return 1;
    }
}
#endif

int runTied(const std::vector<std::string>& args)
{
    try {
#ifdef _WIN32
        const fs::path program(std::u8string(args[2].begin(), args[2].end()));
#else
        const fs::path program(args[2]);
#endif
        return process::runTiedChild(program, std::vector<std::string>(args.begin() + 2, args.end()));
    } catch (const std::exception& fault) {
        std::cerr << fault.what() << std::endl;
        return 1;
    }
}

// The name it was started as, without the suffix of programs on Windows.
std::string startedAs(const std::string& argv0)
{
    const fs::path name = fs::path(argv0).filename();
#ifdef _WIN32
    return name.extension() == ".exe" ? name.stem().string() : name.string();
#else
    return name.string();
#endif
}

void report(const std::vector<std::string>& args)
{
    const char* dir = std::getenv("PROBE_REPORT_DIR");
    if (!dir)
        return;
    std::string text = std::to_string(processId());
    text += '\0';
    text += fs::current_path().string();
    text += '\0';
    for (const std::string& arg : args) {
        text += arg;
        text += '\0';
    }
    const fs::path target = fs::path(dir) / (startedAs(args.front()) + ".report");
    const fs::path temporary = target.string() + "." + std::to_string(processId()) + ".tmp";
    std::ofstream(temporary, std::ios::binary) << text;
    fs::rename(temporary, target);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = arguments(argc, argv);
#ifndef _WIN32
    if (args.size() == 5 && args[1] == "--launch")
        return launch(args);
#endif
    if (args.size() >= 3 && args[1] == "--tied")
        return runTied(args);
    report(args);
    if (const char* words = std::getenv("PROBE_SAY"))
        std::cout << words << std::flush;
    if (std::getenv("PROBE_STAY")) {
        while (true)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    const char* status = std::getenv("PROBE_EXIT_STATUS");
    return status ? std::atoi(status) : 0;
}
