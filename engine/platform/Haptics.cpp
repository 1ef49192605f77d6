/*
 * Clamps each request into a pulse and appends it to a bounded history, while a separate count
 * keeps growing past that bound.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void Haptics::Vibrate(float amplitude, float frequency) {
  Play({std::clamp(amplitude, 0.f, 1.f), std::clamp(frequency, 0.f, 1.f), 0.f});
}

void Haptics::VibrateFor(float seconds, float amplitude) {
  Play({std::clamp(amplitude, 0.f, 1.f), 0.f, std::max(seconds, 0.f)});
}

void Haptics::ClearHistory() {
  // Zeroing the count also makes the next pulse log again, since Play logs when the count is 0.
  _history.clear();
  _count = 0;
}

void Haptics::Play(const HapticPulse& pulse) {
  if (_count == 0) {
    Log::Info("Haptics",
              "no vibrator on this platform; pulses are only recorded (first: amplitude " +
                  std::to_string(pulse.amplitude) + ", frequency " +
                  std::to_string(pulse.frequency) + ")");
  }
  ++_count;
  _history.push_back(pulse);
  if (_history.size() > kHistoryLimit) _history.pop_front();
}

}  // namespace eng
