#pragma once
// Engine-internal: what the TweenManager's source files share.

#include <string>

#include "engine/core/Guard.h"

namespace eng::detail {

inline constexpr const char* kTweenTag = "Tween";
// Margin for the times of nested tweens on their sequence's float timeline.
inline constexpr float kTweenEpsilon = 1e-6f;
// Shorter than this counts as 0, which keeps the cycle loop finite.
inline constexpr float kTweenMinDuration = 1e-5f;

// Runs code of the game's (a callback, getter, setter or curve): an exception is logged and
// stops there instead of unwinding through the manager. False when it threw.
template <class Fn>
bool TweenGuarded(const char* what, Fn&& fn) {
  return Guarded(kTweenTag, what, std::forward<Fn>(fn));
}

}  // namespace eng::detail
