#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {
class Folder;
}

namespace runtime {

// Sequential text input: a file is opened, read and closed in one call, and
// held open for nothing longer. Every read is bounded and never blocks: what
// is not a regular file (a pipe, a device, a folder, also behind a link) is
// refused, and no more than a limit is read, so a hostile file costs what a
// good one does. Failures raise RunTimeError naming the file.
class TextFile {
public:
    // The most readAll takes.
    static constexpr std::size_t ReadAllLimit = 1024 * 1024;

    struct Head {
        std::string bytes; // at most the limit asked for
        bool whole = true; // false: the file holds more than that
    };

    // The first limit bytes of the file. The path is used as the bytes it
    // holds; a relative one is in the current folder.
    static Head readHead(const std::filesystem::path& path, std::size_t limit);
    // The same for the file name in folder, found through the folder itself.
    static Head readHead(const files::Folder& folder, const std::filesystem::path& name, std::size_t limit);

    // Narrow text as this program's files hold it, as UTF-8. Such a file may
    // come from a system whose narrow code page is GB2312 or from one that
    // writes UTF-8: bytes that form valid UTF-8 are read as UTF-8, anything
    // else as GB18030 (a superset of GB2312). Plain ASCII reads the same
    // either way. A leading UTF-8 byte order mark is dropped; bytes that are
    // not valid GB18030 become U+FFFD.
    static std::string decode(std::string_view bytes);

    // The whole file decoded: every character, the final line break included.
    // A file of more than ReadAllLimit bytes is an error.
    static std::string readAll(const std::filesystem::path& path);
};

} // namespace runtime
