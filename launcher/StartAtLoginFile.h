#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace launcher {

// The registry file that switches starting the overlay at login on, written
// where the system would otherwise never find the overlay: a Run value that
// names Quillomet.exe bare is looked for on the system's search path, and
// login's working folder is not the program's.
class StartAtLoginFile {
public:
    // UTF-8, as the launcher's command line names it.
    static constexpr std::string_view Name = "开机自启动.reg";

    // The Run value's command line: the overlay in programFolder (absolute,
    // UTF-8, with Windows separators; a drive root keeps its one backslash),
    // quoted as joinCommandLine quotes a word, then the folder as one quoted
    // argument, so the overlay starts there whatever the folder holds.
    static std::string commandLine(std::string_view programFolder);

    // The whole file as the shipped one is kept: UTF-16LE with a byte order
    // mark, CR LF line ends, the value "Quillomet" set to commandLine() with
    // the .reg string escapes (\\ and \"). Nothing else is escaped: no
    // interpreter ever reads the value, so & % ^ stand as they are.
    static std::string bytes(std::string_view programFolder);

    // Replaces Name in workingDir (empty: the bare name, in the current
    // folder) with bytes() for programFolder made absolute, whole or not at
    // all. Raises RunTimeError naming the file when it cannot be written, and
    // then leaves any earlier file as it was.
    static void write(const std::filesystem::path& workingDir, const std::filesystem::path& programFolder);
};

} // namespace launcher
