/*
 * Checks the time left until 09:00 on an exam date and the two texts made from it.
 * Countdown::until takes the date and a single local reading and splits the difference into days,
 * hours, minutes and seconds; dayText and timeText turn those numbers into captions. The readings
 * are built from fixed dates, so neither the current time nor a time zone plays a part.
 */
#include "overlay/Countdown.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using overlay::Countdown;
using namespace std::chrono;

// The year before the exam date must not contain 29 February, since one row below expects exactly
// 365 days; 2032 would give 366.
constexpr int Y = 2031;

// A local wall-clock reading.
runtime::LocalTime at(year_month_day date, int hour, int minute, int second, int millisecond = 0)
{
    return local_days(date) + hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
}

struct Moment {
    year_month_day date;
    int hour, minute, second;
    Countdown left;
};

TEST(Countdown, CountsDownTo0900OnTheExamDay)
{
    const year_month_day exam = year(Y) / 6 / 7;
    // Past nine o'clock the days round down and the time part stays positive. One second late is
    // -1 day plus 23:59:59; noon on the 10th is 3 days 3 hours late, which is -4 days plus 21
    // hours.
    const Moment moments[] = {
        {year(Y) / 6 / 7, 8, 59, 59, {0, 0, 0, 1}},
        {year(Y) / 6 / 7, 9, 0, 0, {0, 0, 0, 0}},
        {year(Y) / 6 / 7, 9, 0, 1, {-1, 23, 59, 59}},
        {year(Y) / 6 / 6, 0, 0, 0, {1, 9, 0, 0}},
        {year(Y) / 6 / 6, 10, 0, 0, {0, 23, 0, 0}},
        {year(Y) / 6 / 10, 12, 0, 0, {-4, 21, 0, 0}},
        {year(Y) / 6 / 6, 23, 59, 59, {0, 9, 0, 1}},
        {year(Y) / 6 / 7, 0, 0, 0, {0, 9, 0, 0}},
        {year(Y) / 6 / 7, 8, 0, 0, {0, 1, 0, 0}},
        {year(Y) / 6 / 7, 8, 59, 0, {0, 0, 1, 0}},
        {year(Y - 1) / 6 / 7, 9, 0, 0, {365, 0, 0, 0}},
        {year(Y - 1) / 12 / 31, 23, 59, 59, {157, 9, 0, 1}},
        {year(Y + 1) / 1 / 1, 0, 0, 0, {-208, 9, 0, 0}},
    };
    for (const Moment& m : moments) {
        const Countdown left = Countdown::until(exam, at(m.date, m.hour, m.minute, m.second));
        EXPECT_EQ(left, m.left) << static_cast<int>(m.date.year()) << "-" << static_cast<unsigned>(m.date.month())
                                << "-" << static_cast<unsigned>(m.date.day()) << " " << m.hour << ":" << m.minute << ":"
                                << m.second << " gave " << left.days << " / " << left.hours << ":" << left.minutes
                                << ":" << left.seconds;
    }
}

TEST(Countdown, OneReadingAtMidnightGivesOneConsistentCount)
{
    // Read from one instant, the last moment of 5 June and the first of 6 June
    // are one second apart in the countdown too; a date taken a moment before
    // the time of day would make the second reading a whole day too long.
    const year_month_day exam = year(Y) / 6 / 7;
    // The 999 milliseconds are dropped from the reading, not rounded: 23:59:59.999 counts as
    // 23:59:59, which leaves 1 day, 9 hours and 1 second.
    const Countdown before = Countdown::until(exam, at(year(Y) / 6 / 5, 23, 59, 59, 999));
    const Countdown after = Countdown::until(exam, at(year(Y) / 6 / 6, 0, 0, 0));
    EXPECT_EQ(before, (Countdown{1, 9, 0, 1}));
    EXPECT_EQ(after, (Countdown{1, 9, 0, 0}));
}

TEST(Countdown, DayTextPadsWithBlanks)
{
    // Counts from 0 up are padded to three places, so 9 gets two blanks and 100 none. Negative
    // counts get two blanks whatever their length, so their texts grow wider.
    const std::pair<int, const char*> cases[] = {
        {1000, "1000天"},
        {100, "100天"},
        {99, " 99天"},
        {10, " 10天"},
        {9, "  9天"},
        {1, "  1天"},
        {0, "  0天"},
        {-1, "  -1天"},
        {-10, "  -10天"},
        {-100, "  -100天"},
    };
    for (const auto& [days, text] : cases)
        EXPECT_EQ(Countdown::dayText(days), text) << days;
}

TEST(Countdown, TimeTextRunsTheNumbersTogetherWithoutLeadingZeros)
{
    // The days field is 0 in these cases because the text starts at the hours.
    EXPECT_EQ(Countdown::timeText({0, 9, 5, 7}), "9小时5分钟7秒");
    EXPECT_EQ(Countdown::timeText({0, 23, 59, 59}), "23小时59分钟59秒");
    EXPECT_EQ(Countdown::timeText({0, 0, 0, 0}), "0小时0分钟0秒");
    EXPECT_EQ(Countdown::timeText({0, 10, 0, 10}), "10小时0分钟10秒");
}

} // namespace
