// The autostart entry's command line: any arguments that can stand in a
// Desktop Entry, the program path first, are read back from the entry exactly
// as meant. Any Exec text either reads or is refused, and what reads is
// written back to the same arguments.
#include "cmd/DesktopEntry.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Arguments separated by NUL bytes, which no argument can hold.
std::vector<std::string> splitArguments(std::string_view bytes)
{
    std::vector<std::string> argv;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = bytes.find('\0', start);
        argv.emplace_back(bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return argv;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (const std::optional<std::vector<std::string>> parsed = cmd::parseExecValue(bytes)) {
        check(!parsed->empty());
        check(cmd::parseExecValue(cmd::execValue(*parsed)) == parsed);
    }

    const std::vector<std::string> argv = splitArguments(bytes);
    for (const std::string& argument : argv) {
        if (!cmd::isDesktopText(argument))
            return 0;
    }
    const std::string entry = cmd::autostartEntryText("Quillomet", argv, "/opt/quillomet app");
    const std::optional<std::string> exec = cmd::desktopEntryValue(entry, "Exec");
    check(exec.has_value());
    check(cmd::parseExecValue(*exec) == argv);
    return 0;
}
