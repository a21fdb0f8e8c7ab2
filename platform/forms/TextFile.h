#pragma once

#include <QByteArray>
#include <QString>

namespace forms {

// Sequential text input: a file is opened, read whole and closed in one call,
// and held open for nothing longer. Failures raise RunTimeError naming the file.
class TextFile {
public:
    static QByteArray readAllBytes(const QString& path);

    // Narrow text as this program's files hold it. Such a file may come from
    // a system whose narrow code page is GB2312 or from one that writes UTF-8:
    // bytes that form valid UTF-8 are read as UTF-8, anything else as GB18030
    // (a superset of GB2312). Plain ASCII reads the same either way. A leading
    // UTF-8 byte order mark is dropped; bytes that are not valid GB18030 become
    // U+FFFD.
    static QString decode(const QByteArray& bytes);

    // readAllBytes, then decode: every character, the final line break included.
    static QString readAll(const QString& path);
};

} // namespace forms
