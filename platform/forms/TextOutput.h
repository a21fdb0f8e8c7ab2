#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace forms {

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
    // Narrow text as TextFile::decode reads it back: UTF-8, the byte form that
    // reader tries first, so every character comes back as it was printed.
    static QByteArray encode(const QString& text);

    // Replaces the file's whole content with value and CR LF. The path is
    // used as the bytes it holds; a relative one is in the current folder.
    // Raises RunTimeError naming the file if it cannot be written.
    static void printLine(const std::filesystem::path& path, const QString& value);
};

} // namespace forms
