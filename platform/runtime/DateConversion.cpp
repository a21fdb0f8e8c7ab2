/*
 * Turns month/day/year text into a calendar date in stages: toDate strips trailing line breaks,
 * dateOf splits the rest at its first two slashes, and field reads each number. The helpers report
 * failure as std::nullopt, and toDate alone turns that into an error, quoting the text as it was
 * passed in.
 */
#include "platform/runtime/DateConversion.h"

#include "platform/runtime/RunTimeError.h"

#include <optional>

namespace runtime {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Field {
    int value;
    // Counts leading zeros too, which tells "05" (2005) from "0005" (refused, being below 100).
    std::size_t digits;
};

// One field: blanks, 1 to maxDigits ASCII digits, blanks. A byte of a
// character beyond ASCII is never a blank or a digit.
std::optional<Field> field(std::string_view text, std::size_t maxDigits)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // The length limit also bounds the arithmetic: with at most four digits the int below cannot
    // overflow.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return Field{value, text.size()};
}

constexpr int CenturyOfShortYears = 2000;

std::optional<std::chrono::year_month_day> dateOf(std::string_view body)
{
    const std::size_t firstSlash = body.find('/');
    const std::size_t secondSlash = firstSlash == body.npos ? body.npos : body.find('/', firstSlash + 1);
    // A third slash is not looked for: it lands in the year field, which refuses it.
    if (secondSlash == body.npos)
        return std::nullopt;
    const auto month = field(body.substr(0, firstSlash), 2);
    const auto day = field(body.substr(firstSlash + 1, secondSlash - firstSlash - 1), 2);
    const auto year = field(body.substr(secondSlash + 1), 4);
    if (!month || !day || !year)
        return std::nullopt;
    int yearValue = year->value;
    if (year->digits <= 2)
        yearValue += CenturyOfShortYears;
    else if (yearValue < 100)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(yearValue),
        std::chrono::month(static_cast<unsigned>(month->value)), std::chrono::day(static_cast<unsigned>(day->value))};
    // The fields can still hold month 13 or day 0. ok() refuses those and checks the month's
    // length: 2/29/2012 passes, 2/29/2011 does not.
    if (!date.ok())
        return std::nullopt;
    return date;
}

} // namespace

std::chrono::year_month_day DateConversion::toDate(std::string_view text)
{
    std::string_view body = text;
    while (!body.empty() && (body.back() == '\r' || body.back() == '\n'))
        body.remove_suffix(1);
    if (const auto date = dateOf(body))
        return *date;
    throw RunTimeError(RunTimeError::TypeMismatch,
        "The text " + quotedForMessage(text) + " is not a date of the form month/day/year, such as \"6/7/2012\".");
}

} // namespace runtime
