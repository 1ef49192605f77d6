#pragma once
// How a puzzle ball moves, from its vertical velocity.

namespace ropefall {

enum class BallStateType : int { Idle = 0, Bouncing = 1, Falling = 2 };

// |vy| below 0.05 is Idle, upward Bouncing, downward Falling; a velocity that is not a number
// keeps `last`.
BallStateType StateFromVelocity(float vy, BallStateType last);

}  // namespace ropefall
