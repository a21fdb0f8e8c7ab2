#pragma once

#include "platform/runtime/RunTimeError.h"

#include <filesystem>
#include <string_view>

namespace files {
class WriteError;
}

namespace runtime {

// Sequential text output: a file is opened, written with one print statement
// that ends the line with CR LF, and closed, all in one call.
//
// The old content is replaced atomically (files::replaceFile): a program that
// reads the file at any moment, such as one that rereads it every second,
// sees either the whole old text or the whole new one, never a half-written
// or empty file, and a file that cannot be written (a full disk too) keeps
// its old content. Where the folder lets no temporary file be made but the
// file itself is writable, the file is overwritten in place instead.
//
// Only regular files are written: a path that names a device, a pipe or a
// folder (also through a link) is an error and is left as it is; a link to a
// regular file is written through.
class TextOutput {
public:
    // Replaces the file's whole content with value and CR LF. value is
    // written as the UTF-8 it is, the byte form TextFile::decode tries first,
    // so every character comes back as it was printed. The path is used as
    // the bytes it holds; a relative one is in the current folder. Raises
    // RunTimeError naming the file if it cannot be written.
    static void printLine(const std::filesystem::path& path, std::string_view value);

    // The run-time error for a file that could not be replaced: 70 permission
    // denied, 61 disk full, 57 a device's input/output error, 75 any other
    // failure; its cause is the write error's text, which names the file.
    static RunTimeError errorFor(const files::WriteError& error);
};

} // namespace runtime
