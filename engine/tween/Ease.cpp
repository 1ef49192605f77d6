/*
 * Turns a tween's progress into eased progress with closed-form curves and no stored state, so the
 * same input gives the same output on every call. Evaluate settles both ends first and then picks
 * a formula, with the bounce and elastic shapes in helpers. Out curves are In curves turned about
 * the centre, Out(t) = 1 - In(1 - t), and InOut curves join a half-size In to a half-size Out at
 * (0.5, 0.5).
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Four parabolas with the same curvature, each lifted so that they meet at exactly 1. At t = 1 /
// 2.75 the first gives 7.5625 / 7.5625 = 1, and the second starts there with 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow2(float x) { return std::exp2(x); }

// A sine whose size doubles every tenth of the way. The quarter-period shift s puts the sine at -1
// when t = 1, so the negated result ends on 1.
float InElastic(float t, float period) {
  const float s = period / 4;
  const float u = t - 1;
  return -(Pow2(10 * u) * std::sin((u - s) * 2 * math::kPi / period));
}

// At t = 1 the decayed wave still has a size of 2^-10, so this alone misses 1 slightly and relies
// on Evaluate's end checks.
float OutElastic(float t, float period) {
  const float s = period / 4;
  return Pow2(-10 * t) * std::sin((t - s) * 2 * math::kPi / period) + 1;
}

}  // namespace

// The negated comparison also sends NaN to 0, which a plain t <= 0 would let through to the
// formulas.
float Evaluate(Ease ease, float t) {
  // Exact ends for every curve, so a finished tween lands on its end value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
    case Ease::Custom:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * math::kPi / 2);
    case Ease::OutSine:
      return std::sin(t * math::kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(math::kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2 * t * t;
      // u runs from 1 down to 0 over the second half: t = 0.75 gives u = 0.5 and a result of
      // 0.875, mirroring 0.125 at t = 0.25.
      const float u = -2 * t + 2;
      return 1 - u * u / 2;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      const float u = -2 * t + 2;
      return 1 - u * u * u * u / 2;
    }
    case Ease::InBack:
      // Negative until t reaches kBack / (kBack + 1), about 0.63, so callers must accept values
      // outside [0, 1].
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
      return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      return t < 0.5f ? InElastic(2 * t, kElasticInOutPeriod) / 2
                      : (OutElastic(2 * t - 1, kElasticInOutPeriod) + 1) / 2;
  }
  // Reached only by a value that matches no enumerator; it then behaves as Linear.
  return t;
}

// Returns string literals, so the pointer stays valid and must not be freed.
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::Custom:
      return "Custom";
  }
  return "?";
}

}  // namespace eng
