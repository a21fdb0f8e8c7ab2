// Started by the shell tests in place of real programs.
//
//   test_probe                 writes a report of how it was started into
//                               $PROBE_REPORT_DIR/<name it was started as>.report
//                               (id, working directory, arguments, NUL-separated),
//                               then stays until killed if $PROBE_STAY is set.
//   test_probe --launch PROGRAM_DIR WORKING_DIR COMMAND_LINE
//                               launches the command line as the launcher does,
//                               prints the task number and whether this process
//                               is left with any child, and ends.
#include "platform/process/TaskLauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int launch(char** argv)
{
    try {
        process::TaskLauncher launcher(argv[2]);
        const int task = launcher.launch(argv[4], argv[3]);
        const bool noChildren = ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
        std::cout << task << (noChildren ? " no-children" : " has-children") << std::endl;
        return 0;
    } catch (const std::exception& fault) {
        std::cerr << fault.what() << std::endl;
        return 1;
    }
}

void report(int argc, char** argv)
{
    const char* dir = std::getenv("PROBE_REPORT_DIR");
    if (!dir)
        return;
    std::string text = std::to_string(::getpid());
    text += '\0';
    text += fs::current_path().string();
    text += '\0';
    for (int i = 0; i < argc; ++i) {
        text += argv[i];
        text += '\0';
    }
    const fs::path target = fs::path(dir) / (fs::path(argv[0]).filename().string() + ".report");
    const fs::path temporary = target.string() + "." + std::to_string(::getpid()) + ".tmp";
    std::ofstream(temporary, std::ios::binary) << text;
    fs::rename(temporary, target);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--launch")
        return launch(argv);
    report(argc, argv);
    if (std::getenv("PROBE_STAY")) {
        while (true)
            ::pause();
    }
    return 0;
}
