#pragma once
// Engine-internal: how a wait measured in seconds adds up frame deltas. Routines and tweens
// share it, so a wait of the same length ends on the same frame in both.

namespace eng::detail {

// Frame deltas are floats, and summed in float steps such as 1/60 drift off the total they
// make (120 of them fall short of 2 s by more than a safe epsilon), so a wait would end a frame
// late. Sums are kept in double and compared with a margin relative to the wait: far above the
// rounding of a float step, far below any frame.
inline constexpr double kWaitTolerance = 1e-6;

// The seconds waited so far have reached `seconds`.
inline bool WaitOver(double waited, double seconds) {
  return waited + kWaitTolerance * (seconds > 1 ? seconds : 1) >= seconds;
}

}  // namespace eng::detail
