/*
 * Reads either the system clock or a frozen instant, and converts between instants and local
 * calendar fields, carrying milliseconds separately because the C time calls know whole seconds
 * only.
 */
#include "platform/core/time/WallClock.h"

#include <ctime>

namespace Engine {

WallClock::TimePoint WallClock::Now() const { return frozen ? frozenAt : std::chrono::system_clock::now(); }

void WallClock::Freeze(TimePoint at) {
  frozen = true;
  frozenAt = at;
}

void WallClock::Advance(std::chrono::system_clock::duration by) {
  // A running clock is first pinned at the present, so the step counts from now.
  if (!frozen) Freeze(std::chrono::system_clock::now());
  frozenAt += by;
}

LocalDateTime WallClock::ToLocal(TimePoint at) {
  using namespace std::chrono;
  // Rounds towards the past, so the remainder is never negative: 250 ms before the epoch gives
  // second -1 and millisecond 750.
  const auto wholeSeconds = floor<seconds>(at);
  const std::time_t stamp = system_clock::to_time_t(time_point_cast<system_clock::duration>(wholeSeconds));
  std::tm parts{};
  localtime_r(&stamp, &parts);
  LocalDateTime local;
  local.year = parts.tm_year + 1900;
  local.month = parts.tm_mon + 1;
  local.day = parts.tm_mday;
  local.hour = parts.tm_hour;
  local.minute = parts.tm_min;
  local.second = parts.tm_sec;
  local.millisecond = static_cast<int>(duration_cast<milliseconds>(at - wholeSeconds).count());
  return local;
}

WallClock::TimePoint WallClock::FromLocal(const LocalDateTime& local) {
  std::tm parts{};
  parts.tm_year = local.year - 1900;
  parts.tm_mon = local.month - 1;
  parts.tm_mday = local.day;
  parts.tm_hour = local.hour;
  parts.tm_min = local.minute;
  parts.tm_sec = local.second;
  // Leaves it to mktime to work out whether daylight saving applies on that date.
  parts.tm_isdst = -1;
  const std::time_t stamp = std::mktime(&parts);
  return std::chrono::system_clock::from_time_t(stamp) + std::chrono::milliseconds(local.millisecond);
}

}  // namespace Engine
