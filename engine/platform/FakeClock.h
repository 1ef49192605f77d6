#pragma once
// A clock that moves only when told to. Starts at 2024-01-01 00:00:00 UTC, offset 0,
// monotonic 0.

#include "engine/platform/Clock.h"

namespace eng {

class FakeClock : public IClock {
 public:
  FakeClock();

  TimePoint UtcNow() const override { return _utc; }
  int UtcOffsetSeconds() const override { return _offset; }
  double MonotonicSeconds() const override { return _monotonic; }

  // The wall clock may be set anywhere, backwards included (a player changing the date).
  void SetUtcNow(TimePoint utc) { _utc = utc; }
  void SetUtcSeconds(int64_t secondsSinceEpoch);
  // Sets the wall clock so that LocalNow() reads `local` under the current offset.
  void SetLocalNow(TimePoint local);
  void SetUtcOffsetSeconds(int offset) { _offset = offset; }
  // Moves the wall clock by `seconds` (either way); the monotonic clock only moves forward.
  void Advance(double seconds);

 private:
  TimePoint _utc;
  int _offset = 0;
  double _monotonic = 0;
};

}  // namespace eng
