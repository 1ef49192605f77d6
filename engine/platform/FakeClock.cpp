/*
 * Keeps wall time and monotonic time as separate values, so setting the date leaves the monotonic
 * one alone.
 */
#include "engine/platform/FakeClock.h"

namespace eng {

FakeClock::FakeClock() : _utc(FromCivil(2024, 1, 1)) {}

void FakeClock::SetUtcSeconds(int64_t secondsSinceEpoch) {
  _utc = TimePoint(std::chrono::seconds(secondsSinceEpoch));
}

void FakeClock::SetLocalNow(TimePoint local) { _utc = local - std::chrono::seconds(_offset); }

void FakeClock::Advance(double seconds) {
  // Rounds to the nearest clock tick, where a plain cast would truncate.
  _utc += std::chrono::round<TimePoint::duration>(std::chrono::duration<double>(seconds));
  if (seconds > 0) _monotonic += seconds;
}

}  // namespace eng
