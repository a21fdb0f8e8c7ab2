#include "overlay/ExamDateFile.h"

#include "platform/files/RegularFile.h"
#include "platform/forms/DateConversion.h"
#include "platform/forms/RunTimeError.h"
#include "platform/forms/TextFile.h"

#include <QDir>
#include <QFile>

namespace overlay {

namespace {

constexpr qsizetype YearStart = 4;
constexpr qsizetype YearLength = 4;

QString shouldHold(const QString& path)
{
    return QStringLiteral("It was read from the exam date file \"%1\", which should hold \"6/7/\" and the exam year, "
                          "such as \"6/7/2012\".")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

QString ExamDateFile::pathIn(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(Name)); }

QString ExamDateFile::pathIn(const files::Folder& folder) { return QFile::decodeName((folder.path() / Name).c_str()); }

ExamDateFile::Text ExamDateFile::read(const QString& path)
{
    const forms::TextFile::Head head = forms::TextFile::readHead(path, MaxBytes);
    return Text{forms::TextFile::decode(head.bytes), head.whole};
}

ExamDateFile::Text ExamDateFile::read(const files::Folder& folder)
{
    const forms::TextFile::Head head = forms::TextFile::readHead(folder, Name, MaxBytes);
    return Text{forms::TextFile::decode(head.bytes), head.whole};
}

QString ExamDateFile::yearText(QStringView wholeText)
{
    // By code points, so that a character outside the basic plane counts once.
    // Only the head of the text can hold them: a code point takes at most two
    // UTF-16 units, so a large file is not widened as a whole.
    const QList<uint> codePoints = wholeText.left(2 * (YearStart + YearLength)).toUcs4();
    const QList<uint> year = codePoints.mid(YearStart, YearLength);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(year.constData()), year.size());
}

namespace {

// pathOf() names the file; asked only when the text is no date.
template <typename PathOf> QDate dateOf(QStringView wholeText, const PathOf& pathOf)
{
    try {
        return forms::DateConversion::toDate(wholeText);
    } catch (forms::RunTimeError& error) {
        error.addContext(shouldHold(pathOf()));
        throw;
    }
}

template <typename PathOf> QDate dateOf(const ExamDateFile::Text& text, const PathOf& pathOf)
{
    if (!text.complete) {
        forms::RunTimeError error(forms::RunTimeError::TypeMismatch,
            QStringLiteral("The exam date file holds more than %1, so it is not a date.")
                .arg(QString::fromStdString(files::sizeText(ExamDateFile::MaxBytes))));
        error.addContext(shouldHold(pathOf()));
        throw error;
    }
    return dateOf(text.whole, pathOf);
}

} // namespace

QDate ExamDateFile::examDate(QStringView wholeText, const QString& path)
{
    return dateOf(wholeText, [&] { return path; });
}

QDate ExamDateFile::examDate(const Text& text, const QString& path)
{
    return dateOf(text, [&] { return path; });
}

QDate ExamDateFile::examDate(const Text& text, const files::Folder& folder)
{
    return dateOf(text, [&] { return pathIn(folder); });
}

} // namespace overlay
