#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// What a test injects between two engine frames is what the next frame reads, through the
// static fronts as well, and it is gone the frame after.
TEST(InputEngineTest, InjectedTapIsSeenByTheNextFrameOnly) {
  Engine engine;
  engine.GetInput().InjectTap({12, 34});
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::GetPointerPosition(), (Vec2{12, 34}));

  engine.Step(1 / 60.f);
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetPointerUp());
}

TEST(InputEngineTest, HeldKeyAcrossFrames) {
  Engine engine;
  engine.GetInput().InjectKey(Key::Escape, true);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Input::GetBackPressed());
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  engine.Step(1 / 60.f);
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  engine.GetInput().InjectKey(Key::Escape, false);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
}

}  // namespace
}  // namespace eng
