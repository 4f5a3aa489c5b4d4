#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine::platform {

struct LocalTime {
  int year = 0;
  int month = 0;   // 1 to 12
  int day = 0;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 60 (a leap second)
};

// The local calendar time of WallClockNow(), so a test that moves the wall clock moves the calendar too.
LocalTime CurrentLocalTime();

// Seconds since an arbitrary fixed point; never goes back, unaffected by changes of the wall clock.
double MonotonicSeconds();

// Wall-clock time as whole microseconds since 1970-01-01 UTC, for time stamps and seeds.
int64_t UnixMicroseconds();

// A moment of the wall clock, in milliseconds since 1970-01-01 UTC.
using WallTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// The wall clock for rules that span restarts (cool-downs): the system clock unless a source was set.
WallTime WallClockNow();
// Puts another source behind WallClockNow (tests move time at will); an empty one restores the system clock.
void SetWallClockSource(std::function<WallTime()> source);

}  // namespace engine::platform
