/*
 * Checks how text typed as month/day/year turns into a calendar date. Accepted spellings are
 * compared with the expected date, while refused ones must raise a RunTimeError with the number
 * TypeMismatch. The last test looks at the wording of that error, which has to show the offending
 * text.
 */
#include "platform/runtime/DateConversion.h"

#include "platform/runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using runtime::DateConversion;
using runtime::RunTimeError;

using namespace std::chrono;

struct Dated {
    const char* text;
    year_month_day date;
};

TEST(DateConversion, ReadsMonthDayYear)
{
    // The number of year digits matters as well as the value: 99 becomes 2099, 999 stays year 999,
    // and 0099 is refused in the next test. Blanks around the numbers and trailing line breaks
    // make no difference.
    const Dated cases[] = {
        {"6/7/2012\r\n", year(2012) / 6 / 7},
        {"6/7/2012", year(2012) / 6 / 7},
        {"6/7/2012\n", year(2012) / 6 / 7},
        {"6/7/2012\r\n\r\n", year(2012) / 6 / 7},
        {"12/31/1999\r\n", year(1999) / 12 / 31},
        {"06/07/2031\r\n", year(2031) / 6 / 7},
        {"6/7/ 2012\r\n", year(2012) / 6 / 7},
        {" 6 / 7 /\t2012 \r\n", year(2012) / 6 / 7},
        {"2/29/2024\r\n", year(2024) / 2 / 29},
        {"6/7/999\r\n", year(999) / 6 / 7},
        {"6/7/9999\r\n", year(9999) / 6 / 7},
        // One or two digits: this century.
        {"6/7/12\r\n", year(2012) / 6 / 7},
        {"6/7/99\r\n", year(2099) / 6 / 7},
        {"6/7/5\r\n", year(2005) / 6 / 7},
        {"6/7/00\r\n", year(2000) / 6 / 7},
    };
    for (const Dated& c : cases) {
        EXPECT_EQ(DateConversion::toDate(c.text), c.date) << c.text;
    }
}

TEST(DateConversion, RefusesWhatIsNotADate)
{
    // Some entries have parts that look plausible one by one, such as 6/31/2012 and 2/29/2023.
    // They fail only when month, day and year are checked together.
    const char* cases[] = {
        "",
        "\r\n",
        "6/7/\r\n", // no year: the launcher's cancelled input box
        "6/7/abcd\r\n",
        "6/7/20x2\r\n",
        "6/7/12345\r\n",
        "6/7/0099\r\n", // four digits below 100
        "6/7/-2012\r\n",
        "6/7/+2012\r\n",
        "13/7/2012\r\n",
        "0/7/2012\r\n",
        "6/31/2012\r\n",
        "2/29/2023\r\n",
        "6/0/2012\r\n",
        "6-7-2012\r\n",
        "6/7/2012/1\r\n",
        "6/7/2012 9:00\r\n",
        "6/7/2012x\r\n",
        "\r\n6/7/2012", // only a trailing line break is ignored
        "６/７/２０１２", // full-width digits
        "/7/2012",
        "6//2012",
    };
    for (const char* text : cases) {
        // Written out instead of using EXPECT_THROW, so that a text wrongly accepted is reported
        // with the date it was read as, and the error number can be checked.
        try {
            const year_month_day date = DateConversion::toDate(text);
            ADD_FAILURE() << text << " read as " << static_cast<int>(date.year()) << "-"
                          << static_cast<unsigned>(date.month()) << "-" << static_cast<unsigned>(date.day());
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), RunTimeError::TypeMismatch);
        }
    }
}

TEST(DateConversion, ErrorQuotesTheTextWithItsLineBreakVisible)
{
    try {
        DateConversion::toDate("6/7/abcd\r\n");
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        // The line break must appear as a visible backslash r and backslash n inside the quotes,
        // not as real control characters.
        EXPECT_NE(error.cause().find("\"6/7/abcd\\r\\n\""), std::string::npos) << error.cause();
        EXPECT_NE(error.message().find("Type mismatch"), std::string::npos) << error.message();
    }
}

} // namespace
