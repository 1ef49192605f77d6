#pragma once
// Keyframe curves shared by skeletal and clip animation: sorted keys, each easing towards the
// next one (or holding its value until it, when stepped).

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

struct KeyCurve {
  bool stepped = false;
  Ease ease = Ease::Linear;
};

template <class V>
struct Keyframe {
  float time = 0;
  V value{};
  KeyCurve curve;  // from this key to the next
};

inline float LerpValue(float a, float b, float t) { return math::Lerp(a, b, t); }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// The value of sorted `keys` at `time`: the first key's before it, the last key's after it.
// `keys` must not be empty.
template <class V>
V Sample(const std::vector<Keyframe<V>>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<V>& k) { return t < k.time; });
  const Keyframe<V>& a = *(next - 1);
  const Keyframe<V>& b = *next;
  if (a.curve.stepped) return a.value;
  const float span = b.time - a.time;
  const float p = span > 0 ? (time - a.time) / span : 1;
  return LerpValue(a.value, b.value, Evaluate(a.curve.ease, p));
}

// The index of the last key at or before `time` (0 before the first).
template <class V>
size_t KeyIndexAt(const std::vector<Keyframe<V>>& keys, float time) {
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<V>& k) { return t < k.time; });
  return next == keys.begin() ? 0 : static_cast<size_t>(next - keys.begin()) - 1;
}

// "linear", "stepped" or an ease name ("OutQuad"); false for anything else.
bool ParseKeyCurve(const std::string& name, KeyCurve& out);
// The names ParseKeyCurve accepts, for error texts.
std::string KeyCurveNames();

}  // namespace eng
