#pragma once

#include "platform/runtime/LocalClock.h"

#include <chrono>
#include <string>

namespace overlay {

// The time left until 09:00:00 local time on the exam date, as the overlay
// shows it: whole days, then hours, minutes and seconds.
struct Countdown {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // now: one reading of the local wall clock; today, the hour, the minute
    // and the second all come from it, so a tick at a second or midnight
    // boundary cannot mix two instants. A fraction of a second counts as none.
    static Countdown until(std::chrono::year_month_day examDate, runtime::LocalTime now);

    // The days padded for the day label: no blank from 100 days on, one blank
    // for 10 to 99, two for 9 or fewer (negative counts too), then "天". UTF-8.
    static std::string dayText(int days);
    // Hours "小时" minutes "分钟" seconds "秒", no leading zeros, no blanks. UTF-8.
    static std::string timeText(const Countdown& left);

    friend bool operator==(const Countdown&, const Countdown&) = default;
};

} // namespace overlay
