#pragma once

#include <chrono>
#include <string_view>

namespace runtime {

// Text to calendar date, read as month/day/year, the form "6/7/2012".
//
// The rule, where a looser reading could go either way:
// - Line breaks (CR and LF) at the end of the text are ignored, and so are
//   blanks and tabs around each of the three numbers.
// - Month and day are one or two ASCII digits; the day must exist in that
//   month of that year (29 February only in leap years).
// - A year of three or four digits is that year (100 to 9999). A year of one
//   or two digits is in this century: "12" is 2012, "5" is 2005. A text with
//   no year ("6/7/") or a longer one is not a date: counting down to an
//   arbitrary year would hide the mistake, the error box shows it.
// - Nothing else is a date: other separators, signs, letters, full-width
//   digits, a time of day, or anything after the year.
class DateConversion {
public:
    // text: UTF-8. Throws RunTimeError (type mismatch) quoting the text when
    // it is not a date.
    static std::chrono::year_month_day toDate(std::string_view text);
};

} // namespace runtime
