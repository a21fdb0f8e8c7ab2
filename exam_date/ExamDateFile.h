#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {
class Folder;
}

namespace exam_date {

// The exam date file gaokaoday.txt that both programs share, beside them:
// "6/7/" (7 June, month first), the year as the user typed it, and CR LF, as
// narrow text. The launcher writes it; the overlay reads it whole on every use
// and never writes it. Every text is UTF-8.
class ExamDateFile {
public:
    static constexpr std::string_view Name = "gaokaoday.txt";
    static constexpr std::string_view DatePrefix = "6/7/";

    // DatePrefix followed by the answer, used as it stands: not trimmed, not
    // checked, also when it is empty.
    static std::string lineFor(std::string_view answer);

    // Replaces Name in folder (empty: the bare name, in the current folder)
    // with lineFor(answer) and CR LF, atomically, so an overlay that rereads
    // it at any moment never sees it half written, and a failed write (a full
    // disk) leaves it as it was. Raises RunTimeError naming the file if it
    // cannot be written.
    static void write(const std::filesystem::path& folder, std::string_view answer);

    // Where the file in folder is now, for a message.
    static std::filesystem::path pathIn(const files::Folder& folder);

    // The launcher writes about ten bytes. A file of more than this is no
    // date, however it starts, and only this much of it is ever read: a tick
    // costs the same whatever the file holds.
    static constexpr std::size_t MaxBytes = 64 * 1024;

    struct Text {
        std::string whole; // the final line break included; from at most MaxBytes bytes of the file
        bool complete = true; // false: the file holds more than MaxBytes
    };

    // RunTimeError naming the file if it is missing, cannot be read, or is
    // not a regular file (a pipe, a device or a folder is never read).
    static Text read(const std::filesystem::path& path);
    // The file in folder, found through the folder itself, so that a folder
    // renamed or moved meanwhile is followed.
    static Text read(const files::Folder& folder);

    // Characters 5 to 8 of the whole text, as many as there are: the year's
    // digits for a four-digit year. A cut by characters, not bytes, so a text
    // from a double-byte code page is not split inside a character.
    static std::string yearText(std::string_view wholeText);

    // The whole text as a month/day/year date; RunTimeError naming the file
    // when it is not one.
    static std::chrono::year_month_day examDate(std::string_view wholeText, const std::filesystem::path& path);
    // The same for a text as read: one from a file longer than MaxBytes is no date.
    static std::chrono::year_month_day examDate(const Text& text, const std::filesystem::path& path);
    static std::chrono::year_month_day examDate(const Text& text, const files::Folder& folder);
};

} // namespace exam_date
