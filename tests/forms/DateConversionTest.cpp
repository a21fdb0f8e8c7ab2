/*
 * Checks which month/day/year texts DateConversion::toDate turns into a QDate and which it
 * refuses. One table pairs each accepted text with its date; another lists texts that must raise a
 * RunTimeError numbered TypeMismatch. The last test looks at the wording that error carries.
 */
#include "platform/forms/DateConversion.h"

#include "platform/forms/RunTimeError.h"

#include <gtest/gtest.h>

namespace {

using forms::DateConversion;
using forms::RunTimeError;

struct Dated {
    const char16_t* text;
    QDate date;
};

TEST(DateConversion, ReadsMonthDayYear)
{
    // Blanks and tabs around the parts and any trailing line breaks must not matter. A three-digit
    // year is taken as written, so 999 stays 999, while 99 becomes 2099.
    const Dated cases[] = {
        {u"6/7/2012\r\n", QDate(2012, 6, 7)},
        {u"6/7/2012", QDate(2012, 6, 7)},
        {u"6/7/2012\n", QDate(2012, 6, 7)},
        {u"6/7/2012\r\n\r\n", QDate(2012, 6, 7)},
        {u"12/31/1999\r\n", QDate(1999, 12, 31)},
        {u"06/07/2031\r\n", QDate(2031, 6, 7)},
        {u"6/7/ 2012\r\n", QDate(2012, 6, 7)},
        {u" 6 / 7 /\t2012 \r\n", QDate(2012, 6, 7)},
        {u"2/29/2024\r\n", QDate(2024, 2, 29)},
        {u"6/7/999\r\n", QDate(999, 6, 7)},
        {u"6/7/9999\r\n", QDate(9999, 6, 7)},
        // One or two digits: this century.
        {u"6/7/12\r\n", QDate(2012, 6, 7)},
        {u"6/7/99\r\n", QDate(2099, 6, 7)},
        {u"6/7/5\r\n", QDate(2005, 6, 7)},
        {u"6/7/00\r\n", QDate(2000, 6, 7)},
    };
    for (const Dated& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(DateConversion::toDate(text), c.date) << text.toStdString();
    }
}

TEST(DateConversion, RefusesWhatIsNotADate)
{
    // 6/31/2012 and 2/29/2023 are well formed but name no calendar day; 2/29/2024, a leap day, is
    // in the accepted table above.
    const char16_t* cases[] = {
        u"",
        u"\r\n",
        u"6/7/\r\n", // no year: the launcher's cancelled input box
        u"6/7/abcd\r\n",
        u"6/7/20x2\r\n",
        u"6/7/12345\r\n",
        u"6/7/0099\r\n", // four digits below 100
        u"6/7/-2012\r\n",
        u"6/7/+2012\r\n",
        u"13/7/2012\r\n",
        u"0/7/2012\r\n",
        u"6/31/2012\r\n",
        u"2/29/2023\r\n",
        u"6/0/2012\r\n",
        u"6-7-2012\r\n",
        u"6/7/2012/1\r\n",
        u"6/7/2012 9:00\r\n",
        u"6/7/2012x\r\n",
        u"\r\n6/7/2012", // only a trailing line break is ignored
        u"６/７/２０１２", // full-width digits
        u"/7/2012",
        u"6//2012",
    };
    for (const char16_t* c : cases) {
        const QString text = QString::fromUtf16(c);
        try {
            const QDate date = DateConversion::toDate(text);
            // Reached only if toDate returns. ADD_FAILURE records the row and lets the loop go on
            // to the rest.
            ADD_FAILURE() << text.toStdString() << " read as " << date.toString(Qt::ISODate).toStdString();
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), RunTimeError::TypeMismatch);
        }
    }
}

TEST(DateConversion, ErrorQuotesTheTextWithItsLineBreakVisible)
{
    try {
        DateConversion::toDate(u"6/7/abcd\r\n");
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        // The doubled backslashes mean the cause must hold a backslash and a letter, not the line
        // break characters themselves.
        EXPECT_TRUE(error.cause().contains(u"\"6/7/abcd\\r\\n\"")) << error.cause().toStdString();
        EXPECT_TRUE(error.message().contains(u"Type mismatch")) << error.message().toStdString();
    }
}

} // namespace
