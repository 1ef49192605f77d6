#pragma once
// Vibration. Desktop builds have no vibrator: a pulse is recorded (for tests) and the first one
// is logged, so a run shows that haptics were asked for without a line per ball.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace eng {

struct HapticPulse {
  float amplitude = 0;  // 0..1
  float frequency = 0;  // 0..1, the platform maps it to its vibrator
  float seconds = 0;    // 0 for an emphasis pulse, whose length is the platform's
  bool operator==(const HapticPulse&) const = default;
};

class Haptics {
 public:
  static constexpr size_t kHistoryLimit = 256;

  // One emphasis pulse.
  void Vibrate(float amplitude, float frequency);
  // A plain buzz of a given length.
  void VibrateFor(float seconds, float amplitude = 1);

  // The latest pulses, oldest first (at most kHistoryLimit), and how many there were in all.
  const std::deque<HapticPulse>& History() const { return _history; }
  uint64_t PulseCount() const { return _count; }
  void ClearHistory();

 private:
  void Play(const HapticPulse& pulse);

  std::deque<HapticPulse> _history;
  uint64_t _count = 0;
};

}  // namespace eng
