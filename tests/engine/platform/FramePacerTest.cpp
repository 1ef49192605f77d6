#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include "engine/platform/FakeClock.h"

namespace eng {
namespace {

// The fake clock is always moved past the deadline before WaitForNextFrame, so nothing sleeps.
class FramePacerTest : public ::testing::Test {
 protected:
  FakeClock clock;
  FramePacer pacer;
};

TEST_F(FramePacerTest, DefaultsToSixtyFramesPerSecond) {
  EXPECT_EQ(pacer.TargetFrameRate(), 60);
  EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 60);
  pacer.SetTargetFrameRate(30);
  EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 30);
  pacer.SetTargetFrameRate(0);
  EXPECT_EQ(pacer.FrameSeconds(), 0);
}

TEST_F(FramePacerTest, FirstFrameIsOneFrameLong) {
  EXPECT_DOUBLE_EQ(pacer.WaitForNextFrame(clock), 1.0 / 60);
  EXPECT_DOUBLE_EQ(pacer.Remaining(clock.MonotonicSeconds()), 1.0 / 60);
  EXPECT_DOUBLE_EQ(pacer.Remaining(clock.MonotonicSeconds() + 0.01), 1.0 / 60 - 0.01);
  EXPECT_EQ(pacer.Remaining(clock.MonotonicSeconds() + 1), 0);
}

TEST_F(FramePacerTest, DeadlinesAdvanceByWholeFrames) {
  pacer.WaitForNextFrame(clock);
  clock.Advance(0.02);  // a little late
  EXPECT_NEAR(pacer.WaitForNextFrame(clock), 0.02, 1e-9);
  // The next deadline is two frames after the start, not one frame after this late wake-up.
  EXPECT_NEAR(pacer.Remaining(clock.MonotonicSeconds()), 2.0 / 60 - 0.02, 1e-9);
}

TEST_F(FramePacerTest, FallingFarBehindStartsAfresh) {
  pacer.WaitForNextFrame(clock);
  clock.Advance(0.5);
  EXPECT_NEAR(pacer.WaitForNextFrame(clock), 0.5, 1e-9);
  EXPECT_NEAR(pacer.Remaining(clock.MonotonicSeconds()), 1.0 / 60, 1e-9);
}

TEST_F(FramePacerTest, UnlimitedNeverWaits) {
  pacer.SetTargetFrameRate(0);
  pacer.WaitForNextFrame(clock);
  clock.Advance(0.001);
  EXPECT_NEAR(pacer.WaitForNextFrame(clock), 0.001, 1e-9);
  EXPECT_EQ(pacer.Remaining(clock.MonotonicSeconds()), 0);
}

}  // namespace
}  // namespace eng
