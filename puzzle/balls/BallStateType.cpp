/*
 * Sorts a vertical speed into one of three states; exactly 0.05 already counts as movement.
 */
#include "puzzle/balls/BallStateType.h"

#include <cmath>

#include "engine/content/Reflection.h"

namespace ropefall {

BallStateType StateFromVelocity(float vy, BallStateType last) {
  if (std::abs(vy) < 0.05f) return BallStateType::Idle;
  if (vy > 0) return BallStateType::Bouncing;
  if (vy < 0) return BallStateType::Falling;
  // Only NaN fails all three tests.
  return last;
}

ENG_REGISTER_ENUM(BallStateType, {{"Idle", 0}, {"Bouncing", 1}, {"Falling", 2}});

}  // namespace ropefall
