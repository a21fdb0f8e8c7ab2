/*
 * Reads the system clock once and rebuilds the reading as local time: the C library converts the
 * whole seconds, and the fraction is added back at the end.
 */
#include "platform/runtime/LocalClock.h"

#include <ctime>

namespace runtime {

LocalTime localNow()
{
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const sys_seconds second = floor<seconds>(now);
    const std::time_t time = system_clock::to_time_t(second);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0: 112 and 5 mean June 2012.
    const local_days day{year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1)) /
        std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    return day + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec) +
        duration_cast<nanoseconds>(now - second);
}

} // namespace runtime
