#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/rope/Rope.h"
#include "tests/support/Harness.h"
#include "tests/support/RopeDemo.h"

namespace {

// Pictures of the board for a person to look at, beside the build.
std::filesystem::path Shot(const char* name) {
  std::filesystem::path dir = std::filesystem::path(ROPEFALL_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / name;
}

float Lowest(const eng::Rope& rope) {
  float low = 1e9f;
  for (int i = 0; i < rope.ParticleCount(); ++i) low = std::min(low, rope.ParticlePosition(i).y);
  return low;
}

TEST(RopeDemo, AThousandBallsPouredOnTwoRopesEndInTheReceiverOnceTheRopesAreCut) {
  test::HarnessOptions options;
  options.dt = 0.02f;
  test::Harness harness(options);
  test::RopeDemo demo;
  std::string error;
  ASSERT_TRUE(demo.Load(error)) << error;
  auto& render = harness.GetEngine().Render();

  for (int step = 0; step < 40; ++step) {
    demo.Pour(25);
    harness.Step();
  }
  ASSERT_EQ(demo.Balls().size(), 1000u);
  harness.Step(200);
  render.RequestScreenshot(Shot("rope_demo_1_poured.png"));
  harness.Step();
  ASSERT_TRUE(render.LastScreenshot() && render.LastScreenshot()->ok);

  // Everything rests on the ropes: nothing slipped past them or through the pins.
  const float ropeFloor = std::min(Lowest(*demo.LeftRope()), Lowest(*demo.RightRope())) - 0.2f;
  int below = 0;
  for (eng::GameObject* b : demo.Balls())
    below += b->GetTransform()->Position().y < ropeFloor ? 1 : 0;
  EXPECT_EQ(below, 0);
  EXPECT_EQ(demo.Collected(), 0);

  EXPECT_GE(demo.CutRopes(), 2);
  EXPECT_GE(demo.LeftRope()->TornCount(), 1);
  EXPECT_GE(demo.RightRope()->TornCount(), 1);
  harness.Step(75);
  render.RequestScreenshot(Shot("rope_demo_2_falling.png"));
  harness.Step();
  EXPECT_GT(demo.GatePasses(), 0);

  harness.StepUntil([&] { return demo.Collected() == 1000; }, 1500);
  render.RequestScreenshot(Shot("rope_demo_3_collected.png"));
  harness.Step();
  EXPECT_EQ(demo.Collected(), 1000);
}

}  // namespace
