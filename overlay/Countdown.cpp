/*
 * Subtracts the clock time field by field from 8:59:60, then carries and borrows until the fields
 * are in range, and formats the result for the labels.
 */
#include "overlay/Countdown.h"

namespace overlay {

Countdown Countdown::until(std::chrono::year_month_day examDate, runtime::LocalTime now)
{
    namespace chrono = std::chrono;
    const chrono::local_days today = chrono::floor<chrono::days>(now);
    const chrono::hh_mm_ss time(chrono::floor<chrono::seconds>(now - today));
    Countdown left;
    left.days = static_cast<int>((chrono::local_days(examDate) - today).count());
    // The clock reading 8:59:60 is 09:00:00; a negative hour borrows a day.
    left.hours = 8 - static_cast<int>(time.hours().count());
    left.minutes = 59 - static_cast<int>(time.minutes().count());
    left.seconds = 60 - static_cast<int>(time.seconds().count());
    // Carries run upwards, as one can cause the next: at 08:00:00 the fields 0, 59, 60 become 0,
    // 60, 0 and then 1, 0, 0.
    if (left.seconds == 60) {
        left.seconds = 0;
        left.minutes += 1;
    }
    if (left.minutes == 60) {
        left.minutes = 0;
        left.hours += 1;
    }
    // Must follow the carries: at 09:00:00 they lift -1 to 0, and no day is borrowed. At 10:30:15
    // the fields -2, 29, 45 become 22, 29, 45 with one day less.
    if (left.hours < 0) {
        left.hours += 24;
        left.days -= 1;
    }
    return left;
}

std::string Countdown::dayText(int days)
{
    const std::string number = std::to_string(days);
    const char* padding = days < 10 ? "  " : days < 100 ? " " : "";
    return padding + number + "天";
}

std::string Countdown::timeText(const Countdown& left)
{
    return std::to_string(left.hours) + "小时" + std::to_string(left.minutes) + "分钟" + std::to_string(left.seconds) +
        "秒";
}

} // namespace overlay
