#pragma once
// Easing curves: map a tween's progress t in [0, 1] to how far along its value is. Every named
// curve gives exactly 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between.

#include <cstdint>
#include <functional>

namespace eng {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,  // overshoot 1.70158
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,  // period 0.3 (0.45 for InOut), amplitude 1
  Custom,        // set through SetEase(EaseCurve); evaluates as Linear here
};

// A custom curve: progress in [0, 1] to eased progress. It should give 0 at 0 and 1 at 1.
using EaseCurve = std::function<float(float)>;

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// The curve's name ("OutBack"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace eng
