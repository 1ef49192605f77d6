/*
 * Sleeps until a stored deadline on the monotonic clock, then moves that deadline on and returns
 * the time since the last call.
 */
#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

#include "engine/platform/Clock.h"

namespace eng {

double FramePacer::Remaining(double now) const {
  if (!_started || FrameSeconds() <= 0) return 0;
  return _deadline > now ? _deadline - now : 0;
}

double FramePacer::WaitForNextFrame(const IClock& clock) {
  const double frame = FrameSeconds();
  double now = clock.MonotonicSeconds();
  if (!_started) {
    _started = true;
    _deadline = now + frame;
    _last = now;
    return frame > 0 ? frame : 1.0 / kDefaultFrameRate;
  }
  if (frame > 0) {
    if (now < _deadline) {
      std::this_thread::sleep_for(std::chrono::duration<double>(_deadline - now));
      now = clock.MonotonicSeconds();
    }
    _deadline += frame;
    // With 0.1 s frames and a deadline of 1.0, waking at 1.03 gives 1.1, but arriving at 1.25
    // gives 1.35.
    if (_deadline < now) _deadline = now + frame;
  }
  const double dt = now - _last;
  _last = now;
  return dt;
}

}  // namespace eng
