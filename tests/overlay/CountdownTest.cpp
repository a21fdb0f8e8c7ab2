#include "overlay/Countdown.h"

#include <gtest/gtest.h>

namespace {

using overlay::Countdown;

constexpr int Y = 2031;

struct Moment {
    QDate date;
    QTime time;
    Countdown left;
};

TEST(Countdown, CountsDownTo0900OnTheExamDay)
{
    const QDate exam(Y, 6, 7);
    const Moment moments[] = {
        {QDate(Y, 6, 7), QTime(8, 59, 59), {0, 0, 0, 1}},
        {QDate(Y, 6, 7), QTime(9, 0, 0), {0, 0, 0, 0}},
        {QDate(Y, 6, 7), QTime(9, 0, 1), {-1, 23, 59, 59}},
        {QDate(Y, 6, 6), QTime(0, 0, 0), {1, 9, 0, 0}},
        {QDate(Y, 6, 6), QTime(10, 0, 0), {0, 23, 0, 0}},
        {QDate(Y, 6, 10), QTime(12, 0, 0), {-4, 21, 0, 0}},
        {QDate(Y, 6, 6), QTime(23, 59, 59), {0, 9, 0, 1}},
        {QDate(Y, 6, 7), QTime(0, 0, 0), {0, 9, 0, 0}},
        {QDate(Y, 6, 7), QTime(8, 0, 0), {0, 1, 0, 0}},
        {QDate(Y, 6, 7), QTime(8, 59, 0), {0, 0, 1, 0}},
        {QDate(Y - 1, 6, 7), QTime(9, 0, 0), {365, 0, 0, 0}},
        {QDate(Y - 1, 12, 31), QTime(23, 59, 59), {157, 9, 0, 1}},
        {QDate(Y + 1, 1, 1), QTime(0, 0, 0), {-208, 9, 0, 0}},
    };
    for (const Moment& m : moments) {
        const Countdown left = Countdown::until(exam, QDateTime(m.date, m.time));
        EXPECT_EQ(left, m.left) << m.date.toString(Qt::ISODate).toStdString() << " " << m.time.toString().toStdString()
                                << " gave " << left.days << " / " << left.hours << ":" << left.minutes << ":"
                                << left.seconds;
    }
}

TEST(Countdown, OneReadingAtMidnightGivesOneConsistentCount)
{
    // Read from one instant, the last moment of 5 June and the first of 6 June
    // are one second apart in the countdown too; a date taken a moment before
    // the time of day would make the second reading a whole day too long.
    const QDate exam(Y, 6, 7);
    const Countdown before = Countdown::until(exam, QDateTime(QDate(Y, 6, 5), QTime(23, 59, 59, 999)));
    const Countdown after = Countdown::until(exam, QDateTime(QDate(Y, 6, 6), QTime(0, 0, 0)));
    EXPECT_EQ(before, (Countdown{1, 9, 0, 1}));
    EXPECT_EQ(after, (Countdown{1, 9, 0, 0}));
}

TEST(Countdown, DayTextPadsWithBlanks)
{
    const std::pair<int, const char16_t*> cases[] = {
        {1000, u"1000天"},
        {100, u"100天"},
        {99, u" 99天"},
        {10, u" 10天"},
        {9, u"  9天"},
        {1, u"  1天"},
        {0, u"  0天"},
        {-1, u"  -1天"},
        {-10, u"  -10天"},
        {-100, u"  -100天"},
    };
    for (const auto& [days, text] : cases)
        EXPECT_EQ(Countdown::dayText(days), QString::fromUtf16(text)) << days;
}

TEST(Countdown, TimeTextRunsTheNumbersTogetherWithoutLeadingZeros)
{
    EXPECT_EQ(Countdown::timeText({0, 9, 5, 7}), QStringLiteral("9小时5分钟7秒"));
    EXPECT_EQ(Countdown::timeText({0, 23, 59, 59}), QStringLiteral("23小时59分钟59秒"));
    EXPECT_EQ(Countdown::timeText({0, 0, 0, 0}), QStringLiteral("0小时0分钟0秒"));
    EXPECT_EQ(Countdown::timeText({0, 10, 0, 10}), QStringLiteral("10小时0分钟10秒"));
}

} // namespace
