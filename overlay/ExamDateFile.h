#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace overlay {

// The exam date file gaokaoday.txt beside the program: "6/7/", the year as
// the user typed it, and a line break. Read whole on every use, never written.
class ExamDateFile {
public:
    static QString pathIn(const QString& folder);

    // The whole text, the final line break included; RunTimeError if the file
    // is missing or cannot be read.
    static QString read(const QString& path);

    // Characters 5 to 8 of the whole text, as many as there are: the year's
    // digits for a four-digit year. A cut by characters, not bytes, so a text
    // in a double-byte code page is not split inside a character.
    static QString yearText(QStringView wholeText);

    // The whole text as a month/day/year date; RunTimeError naming the file
    // when it is not one.
    static QDate examDate(QStringView wholeText, const QString& path);
};

} // namespace overlay
