#include "overlay/Program.h"

#include "overlay/Form1.h"
#include "platform/design/DesignError.h"
#include "platform/files/RegularFile.h"
#include "platform/forms/Runtime.h"
#include "platform/runtime/LocalClock.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace overlay {

namespace {

// The folder the date file is read in: the argument's, entered, or empty for
// the program's own without one; nothing once the failure is reported.
std::optional<std::filesystem::path> dateFolder(const std::vector<std::filesystem::path>& arguments)
{
    if (arguments.empty())
        return std::filesystem::path();
    if (arguments.size() > 1) {
        std::fprintf(stderr,
            "Quillomet: takes at most one argument, the folder to start in, but was given %s; the program ends.\n",
            std::to_string(arguments.size()).c_str());
        return std::nullopt;
    }
    const std::filesystem::path& folder = arguments.front();
    std::error_code error;
    // Made absolute first: the folder is held by this name once entered.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (!error)
        std::filesystem::current_path(absolute, error);
    if (error) {
        std::fprintf(stderr, "Quillomet: cannot change to the folder \"%s\": %s; the program ends.\n",
            files::shownPath(folder).c_str(), error.message().c_str());
        return std::nullopt;
    }
    return absolute;
}

} // namespace

int run(forms::WindowSystem& system, const std::vector<std::filesystem::path>& arguments)
{
    const std::optional<std::filesystem::path> folder = dateFolder(arguments);
    if (!folder)
        return 1;
    std::unique_ptr<Form1> form;
    try {
        return forms::Runtime::exec(
            [&] {
                const std::filesystem::path programFolder = forms::Runtime::programFolder();
                form = std::make_unique<Form1>(
                    programFolder, folder->empty() ? programFolder : *folder, system, runtime::localNow);
                form->load();
            },
            // Outlined texts that every click passes through: nothing for a
            // screen reader to read or operate.
            forms::Runtime::Accessibility::None);
    } catch (const forms::DesignError& error) {
        std::fprintf(stderr, "Quillomet: the built-in window design is damaged: %s\n", error.what());
        return 1;
    }
}

} // namespace overlay
