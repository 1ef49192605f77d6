#include "engine/platform/SystemClock.h"

#include <ctime>

namespace eng {

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

IClock::TimePoint SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

int SystemClock::UtcOffsetSeconds() const {
  // Asked every time: the offset changes with daylight saving and when the user travels.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

double SystemClock::MonotonicSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

}  // namespace eng
