#pragma once
// The real clock: the OS wall clock and time zone, and a steady clock for monotonic time.

#include "engine/platform/Clock.h"

namespace eng {

class SystemClock : public IClock {
 public:
  SystemClock();
  TimePoint UtcNow() const override;
  int UtcOffsetSeconds() const override;
  double MonotonicSeconds() const override;

 private:
  std::chrono::steady_clock::time_point _start;
};

}  // namespace eng
