// The exam date file as the overlay reads it: any bytes decoded as narrow
// text, cut for the year and converted to a date. Also the text the launcher
// writes for an answer made of the same bytes.
#include "overlay/ExamDateFile.h"
#include "platform/forms/RunTimeError.h"
#include "platform/forms/TextFile.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const QString Path = QStringLiteral("/fuzz/gaokaoday.txt");

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Whether the answer is a year the launcher's text must turn into 7 June of it.
int plainYear(const QString& answer)
{
    if (answer.size() < 3 || answer.size() > 4)
        return 0;
    int year = 0;
    for (const QChar c : answer) {
        if (c < u'0' || c > u'9')
            return 0;
        year = year * 10 + (c.unicode() - u'0');
    }
    return year >= 100 ? year : 0;
}

void readText(const QString& text)
{
    const QString year = overlay::ExamDateFile::yearText(text);
    check(year.toUcs4().size() <= 4);
    check(text.toUcs4().mid(4, 4) == year.toUcs4());
    try {
        const QDate date = overlay::ExamDateFile::examDate(text, Path);
        check(date.isValid() && date.year() >= 100 && date.year() <= 9999);
    } catch (const forms::RunTimeError& error) {
        check(error.number() == forms::RunTimeError::TypeMismatch);
        check(!error.cause().isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = forms::TextFile::decode(bytes);
    readText(text);

    const QString written = QStringLiteral("6/7/") + text + QStringLiteral("\r\n");
    readText(written);
    if (const int year = plainYear(text))
        check(overlay::ExamDateFile::examDate(written, Path) == QDate(year, 6, 7));
    return 0;
}
