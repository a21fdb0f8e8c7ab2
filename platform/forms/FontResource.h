#pragma once

#include <QString>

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
    // MaxBytes, a pipe, a device or a folder refused.
    static bool add(const QString& path);
};

} // namespace forms
