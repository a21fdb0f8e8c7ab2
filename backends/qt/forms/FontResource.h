#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace forms {

// Registers a font file for this program, so that its faces can be named by
// labels. Returns false, with one warning naming the file, if the file could
// not be registered; the faces are then replaced by whatever the system
// substitutes. Never removed.
class FontResource {
public:
    // Font files of handwriting faces with the Chinese characters run to some
    // ten megabytes; a file beyond this is refused unread.
    static constexpr qsizetype MaxBytes = 64 * 1024 * 1024;

    // The file is read like any outside file: without blocking and within
    // MaxBytes, a pipe, a device or a folder refused. A file with a damaged
    // glyph (one the font engine would crash on) is refused as a whole.
    static bool add(const std::filesystem::path& path);

    // The same for a font file's bytes; shownName names it in the warning.
    // The registration's id, or -1 if the font was refused.
    static int addData(const QByteArray& bytes, const QString& shownName);
};

} // namespace forms
