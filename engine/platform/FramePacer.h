#pragma once
// Holds the run loop to a target frame rate by sleeping out what is left of each frame.
// Headless runs step a fixed dt and do not pace.

namespace eng {

class IClock;

class FramePacer {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // 0 or less: run as fast as possible.
  void SetTargetFrameRate(int framesPerSecond) { _fps = framesPerSecond; }
  int TargetFrameRate() const { return _fps; }
  // Seconds one frame should last; 0 when unlimited.
  double FrameSeconds() const { return _fps > 0 ? 1.0 / _fps : 0.0; }

  // Sleeps until the current frame's deadline and returns the seconds since the previous call
  // (the dt of the frame to run); the first call returns one frame's length at once.
  // Deadlines advance by whole frames so that sleep overshoot does not add up; a loop that
  // fell behind by more than a frame starts afresh instead of racing to catch up.
  double WaitForNextFrame(const IClock& clock);
  // Seconds from `now` (monotonic) to the current deadline, never negative.
  double Remaining(double now) const;

 private:
  int _fps = kDefaultFrameRate;
  bool _started = false;
  double _deadline = 0;
  double _last = 0;
};

}  // namespace eng
