#pragma once

#include <QString>

#include <filesystem>

namespace launcher {

// The exam date file the overlay reads: "6/7/", the year as the user typed it
// (7 June of that year, month first) and CR LF, as narrow text.
class ExamDateFile {
public:
    static constexpr const char* Name = "gaokaoday.txt";

    // "6/7/" followed by the answer, used as it stands: not trimmed, not
    // checked, also when it is empty.
    static QString lineFor(const QString& answer);

    // Replaces Name in folder (empty: the bare name, in the current folder)
    // with lineFor(answer) and CR LF, atomically, so an overlay that rereads
    // it at any moment never sees it half written, and a failed write (a full
    // disk) leaves it as it was. Raises RunTimeError naming the file if it
    // cannot be written.
    static void write(const std::filesystem::path& folder, const QString& answer);
};

} // namespace launcher
