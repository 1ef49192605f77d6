// A ball's state from its vertical velocity.

#include <gtest/gtest.h>

#include <limits>

#include "puzzle/balls/BallStateType.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BallStateType;

struct StateRow {
  const char* name;
  float vy;
  // The state before; it matters only when the velocity is not a number.
  BallStateType last;
  BallStateType expected;
};

// Comparisons with NaN are false, so no threshold can pick a state for it and the last one has to
// stand.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const StateRow kStates[] = {
    {"AtRest", 0, BallStateType::Falling, BallStateType::Idle},
    {"JustBelowTheThresholdUp", 0.0499f, BallStateType::Falling, BallStateType::Idle},
    {"JustBelowTheThresholdDown", -0.0499f, BallStateType::Bouncing, BallStateType::Idle},
    {"AtTheThresholdUp", 0.05f, BallStateType::Idle, BallStateType::Bouncing},
    {"AtTheThresholdDown", -0.05f, BallStateType::Idle, BallStateType::Falling},
    {"ThrownUp", 4.5f, BallStateType::Idle, BallStateType::Bouncing},
    {"FallingFast", -6, BallStateType::Idle, BallStateType::Falling},
    {"InfinitelyFastUp", kInf, BallStateType::Idle, BallStateType::Bouncing},
    {"NotANumberKeepsFalling", kNaN, BallStateType::Falling, BallStateType::Falling},
    {"NotANumberKeepsIdle", kNaN, BallStateType::Idle, BallStateType::Idle},
};

class BallState : public ::testing::TestWithParam<StateRow> {};

TEST_P(BallState, FollowsTheVerticalVelocity) {
  EXPECT_EQ(ropefall::StateFromVelocity(GetParam().vy, GetParam().last), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Velocities, BallState, ::testing::ValuesIn(kStates), test::RowName());

}  // namespace
