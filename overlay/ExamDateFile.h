#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace files {
class Folder;
}

namespace overlay {

// The exam date file gaokaoday.txt beside the program: "6/7/", the year as
// the user typed it, and a line break. Read whole on every use, never written.
class ExamDateFile {
public:
    static constexpr const char* Name = "gaokaoday.txt";

    static QString pathIn(const QString& folder);
    // Where the file in folder is now, for a message.
    static QString pathIn(const files::Folder& folder);

    // The launcher writes about ten bytes. A file of more than this is no
    // date, however it starts, and only this much of it is ever read: a tick
    // costs the same whatever the file holds.
    static constexpr qsizetype MaxBytes = 64 * 1024;

    struct Text {
        QString whole; // the final line break included; at most MaxBytes bytes of the file
        bool complete = true; // false: the file holds more than MaxBytes
    };

    // RunTimeError naming the file if it is missing, cannot be read, or is
    // not a regular file (a pipe, a device or a folder is never read).
    static Text read(const QString& path);
    // The file in folder, found through the folder itself, so that a folder
    // renamed or moved meanwhile is followed.
    static Text read(const files::Folder& folder);

    // Characters 5 to 8 of the whole text, as many as there are: the year's
    // digits for a four-digit year. A cut by characters, not bytes, so a text
    // in a double-byte code page is not split inside a character.
    static QString yearText(QStringView wholeText);

    // The whole text as a month/day/year date; RunTimeError naming the file
    // when it is not one.
    static QDate examDate(QStringView wholeText, const QString& path);
    // The same for a text as read: one from a file longer than MaxBytes is no date.
    static QDate examDate(const Text& text, const QString& path);
    static QDate examDate(const Text& text, const files::Folder& folder);
};

} // namespace overlay
