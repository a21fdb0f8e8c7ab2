#pragma once

#include <chrono>

namespace runtime {

// A reading of the wall clock in the user's time zone, as the system keeps it.
using LocalTime = std::chrono::local_time<std::chrono::nanoseconds>;

// The wall clock now, in the system's local time.
LocalTime localNow();

} // namespace runtime
