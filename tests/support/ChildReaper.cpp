#include "tests/support/ChildReaper.h"

#include "platform/process/ProcessIdentity.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test_support {

void becomeReaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

void endAllChildren()
{
    using namespace std::chrono_literals;
    // Killing a child hands its own children to this process, so go on until
    // none is left; a child that cannot be killed stops the wait after a while.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const auto status = process::readProcessStatus(std::stoi(name));
            if (status && status->parentPid == ::getpid())
                ::kill(std::stoi(name), SIGKILL);
        }
        pid_t reaped;
        while ((reaped = ::waitpid(-1, nullptr, WNOHANG)) > 0) { }
        if ((reaped < 0 && errno == ECHILD) || std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(5ms);
    }
}

} // namespace test_support
