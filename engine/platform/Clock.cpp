/*
 * Reads a steady clock for measuring spans and a wall clock whose source can be replaced. A source
 * that was set feeds WallClockNow and, through it, CurrentLocalTime; UnixMicroseconds reads the
 * system clock directly and ignores it.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace engine::platform {

double MonotonicSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

namespace {

std::function<WallTime()>& WallClockSource() {
  static std::function<WallTime()> source;
  return source;
}

}  // namespace

WallTime WallClockNow() {
  if (const auto& source = WallClockSource()) return source();
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void SetWallClockSource(std::function<WallTime()> source) { WallClockSource() = std::move(source); }

LocalTime CurrentLocalTime() {
  const std::time_t now = std::chrono::system_clock::to_time_t(WallClockNow());
  std::tm parts{};
  localtime_r(&now, &parts);
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

int64_t UnixMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine::platform
