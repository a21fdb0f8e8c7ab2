/*
 * Parses month/day/year text into a QDate by fixed rules, without regard to the locale. toDate
 * cuts the text at its first two slashes, has field read each part, and leaves it to QDate to
 * judge whether the numbers name a real day. Whatever fails on the way leaves the date invalid and
 * ends in the one throw.
 */
#include "platform/forms/DateConversion.h"

#include "platform/forms/RunTimeError.h"

#include <optional>

namespace forms {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// One field: blanks, 1 to maxDigits ASCII digits, blanks. Returns the value
// and the number of digits.
std::optional<std::pair<int, int>> field(QStringView text, int maxDigits)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // An empty or all-blank field has no digits left here. The upper limit also keeps the sum
    // below from overflowing.
    const qsizetype digits = end - begin;
    if (digits < 1 || digits > maxDigits)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return std::pair{value, static_cast<int>(digits)};
}

constexpr int CenturyOfShortYears = 2000;

} // namespace

QDate DateConversion::toDate(QStringView text)
{
    // field strips only spaces and tabs, so line ends go first; the message still quotes the text
    // as given.
    QStringView body = text;
    while (!body.isEmpty() && (body.back() == u'\r' || body.back() == u'\n'))
        body.chop(1);

    QDate date;
    const qsizetype firstSlash = body.indexOf(u'/');
    const qsizetype secondSlash = firstSlash < 0 ? -1 : body.indexOf(u'/', firstSlash + 1);
    if (secondSlash >= 0) {
        const auto month = field(body.left(firstSlash), 2);
        const auto day = field(body.mid(firstSlash + 1, secondSlash - firstSlash - 1), 2);
        // A third slash falls into this part and is refused there as a non-digit.
        const auto year = field(body.mid(secondSlash + 1), 4);
        if (month && day && year) {
            int yearValue = year->first;
            // The number of digits decides, not the value: "6/7/12" becomes 2012, but "6/7/012"
            // has three digits and a value below 100, so 0 marks it as refused.
            if (year->second <= 2)
                yearValue += CenturyOfShortYears;
            else if (yearValue < 100)
                yearValue = 0;
            if (yearValue != 0)
                date = QDate(yearValue, month->first, day->first);
        }
    }
    if (!date.isValid()) {
        throw RunTimeError(RunTimeError::TypeMismatch,
            QStringLiteral("The text %1 is not a date of the form month/day/year, such as \"6/7/2012\".")
                .arg(quotedForMessage(text)));
    }
    return date;
}

} // namespace forms
