// The small effect renderers: the clipped sprite, trails, lines and the shine sweep.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/ClippedSprite.h"
#include "engine/anim/LineRenderer.h"
#include "engine/anim/SpriteShine.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

// Puts the drawing harness next to the gtest base. `h` steps the engine, 0.01 s per step going by
// the times below, and `recorder` holds what the last step drew: quads for sprites, geometry for
// strips and bands.
class EffectFixture : public ::testing::Test, public animtest::DrawHarness {};

struct ClipCase {
  const char* name;
  float clip;
  int quads;
  int sourceWidth;  // texture pixels taken; 0: the whole texture
  float drawnWidth;
};
class ClippedSpriteCut : public EffectFixture, public ::testing::WithParamInterface<ClipCase> {};

// The clip fraction hides that much of the width from the right. With 0.25, 75 of the 100 texture
// pixels are taken and drawn 75 wide, while the left edge stays at 220. Both source and
// destination have to shrink, or the picture would be squeezed instead of cut.
TEST_P(ClippedSpriteCut, HidesTheRightPartAndKeepsTheLeftInPlace) {
  auto* bar = eng::GameObject::Create("Bar")->AddComponent<eng::ClippedSprite>("test/bar");
  bar->SetClipRight(GetParam().clip);
  h.Step();
  ASSERT_EQ(static_cast<int>(recorder->quads.size()), GetParam().quads);
  // A case without quads ends here, because `quads[0]` below would read past the end of an empty
  // vector.
  if (GetParam().quads == 0) return;
  const auto& q = recorder->quads[0];
  EXPECT_EQ(q.source.w, GetParam().sourceWidth);
  EXPECT_NEAR(q.dest.x, 270 - 50, 1e-3);  // the left edge of the whole bar
  EXPECT_NEAR(q.dest.width, GetParam().drawnWidth, 1e-3);
}

// Includes both ends of the range. At 0.999 a tenth of a pixel would remain, which counts as no
// quad at all, and -3 behaves like 0.
const ClipCase kClips[] = {
    {"Full", 0, 1, 0, 100}, {"Quarter", 0.25f, 1, 75, 75},      {"AlmostEmpty", 0.999f, 0, 0, 0},
    {"Empty", 1, 0, 0, 0},  {"BelowZeroIsFull", -3, 1, 0, 100},
};
INSTANTIATE_TEST_SUITE_P(Cases, ClippedSpriteCut, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectFixture, TheClipFractionTweensAndStopsWithItsTarget) {
  auto* bar = eng::GameObject::Create("Bar")->AddComponent<eng::ClippedSprite>("test/bar");
  // Linear easing makes the halfway value predictable: 10 steps are 0.1 s of 0.2 s, so half of the
  // way from 0 to 0.5 is 0.25.
  bar->TweenClipRight(0.5f, 0.2f).SetEase(eng::Ease::Linear);
  h.Step(10);
  EXPECT_NEAR(bar->ClipRight(), 0.25f, 0.01f);
  // The component itself is the tween's target, so killing by that pointer freezes the fraction
  // where it is. The 20 further steps would otherwise have carried it to 0.5.
  eng::Tweens::KillTarget(bar);
  h.Step(20);
  EXPECT_NEAR(bar->ClipRight(), 0.25f, 0.01f);
}

TEST_F(EffectFixture, ATrailFollowsForItsTimeAndClears) {
  auto* go = eng::GameObject::Create("Ball");
  auto* trail = go->AddComponent<eng::TrailRenderer>();
  trail->SetTime(0.1f);
  trail->SetMinVertexDistance(0.05f);
  for (int i = 0; i < 5; ++i) {
    go->GetTransform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
    h.Step();
  }
  // Steps of 0.1 units exceed the 0.05 minimum, so each position adds a point, and 5 frames are
  // too short for the 0.1 s trail time to drop one. Two vertices per point give the 10 below.
  EXPECT_EQ(trail->PointCount(), 5);
  ASSERT_EQ(recorder->geometry.size(), 1u);
  EXPECT_EQ(recorder->geometry[0].vertices, 10);
  h.Step(20);  // standing still: the old points age out, the head stays
  EXPECT_EQ(trail->PointCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
  go->GetTransform()->SetPosition({2, 0, 0});
  h.Step();
  EXPECT_EQ(trail->PointCount(), 1);  // no streak back to where it was
}

TEST_F(EffectFixture, ATrailShorterThanHalfAPixelDrawsNothing) {
  auto* go = eng::GameObject::Create("Ball");
  auto* trail = go->AddComponent<eng::TrailRenderer>();
  trail->SetMinVertexDistance(0.05f);
  h.Step();
  const float pixel = 1 / eng::Camera::Main()->View().PixelsPerUnit();
  go->GetTransform()->SetPosition({0.4f * pixel, 0, 0});  // a stir on a heap
  recorder->geometry.clear();
  h.Step();
  EXPECT_TRUE(recorder->geometry.empty());
  // Two pixels are 0.02 units at 100 pixels per unit, less than the 0.05 vertex distance. The
  // strip is still drawn, so it reaches to the object's present position and not just to the last
  // stored point.
  go->GetTransform()->SetPosition({2 * pixel, 0, 0});
  h.Step();
  EXPECT_EQ(recorder->geometry.size(), 1u);
}

TEST_F(EffectFixture, ATrailOnlyAddsPointsFarEnoughApart) {
  auto* go = eng::GameObject::Create("Ball");
  auto* trail = go->AddComponent<eng::TrailRenderer>();
  trail->SetMinVertexDistance(0.5f);
  for (int i = 0; i < 10; ++i) {
    go->GetTransform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
    h.Step();
  }
  // The points are at 0 and 0.5. The last position, 0.9, is just 0.4 beyond the second, too near
  // for a third.
  EXPECT_EQ(trail->PointCount(), 2);
}

TEST_F(EffectFixture, ALineDrawsItsPointsAndTakesItsMaterial) {
  auto* go = eng::GameObject::Create("Line");
  go->GetTransform()->SetPosition({1, 0, 0});
  auto* line = go->AddComponent<eng::LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
  line->SetColor({1, 0, 0, 1});
  h.Step();
  ASSERT_EQ(recorder->geometry.size(), 1u);
  EXPECT_EQ(recorder->geometry[0].vertices, 6);
  // An index past the end reads as a zero vector, and writing to it neither fails nor makes the
  // list longer.
  EXPECT_EQ(line->GetPosition(7), (eng::Vec3{}));
  line->SetPosition(7, {5, 5, 5});  // ignored
  EXPECT_EQ(line->PositionCount(), 3);

  auto covered = std::make_shared<eng::LineMaterial>();
  covered->tint = {0.5f, 0.5f, 0.5f, 1};
  line->SetMaterial(covered);
  EXPECT_EQ(line->Material(), covered.get());
  line->SetPositionCount(1);
  h.Step();
  EXPECT_TRUE(recorder->geometry.empty());  // one point is no line
}

TEST_F(EffectFixture, AShineSweepsThenWaits) {
  auto* go = eng::GameObject::Create("Button");
  go->AddComponent<eng::SpriteRenderer>("test/bar");
  auto* shine = go->AddComponent<eng::SpriteShine>();
  shine->SetDuration(0.5f);
  shine->SetInterval(0.5f);
  // 25 steps are 0.25 s of the 0.5 s sweep. The one quad is the sprite and the one geometry is the
  // band over it.
  h.Step(25);  // halfway through the sweep: the band is over the sprite
  EXPECT_NEAR(shine->BandPosition(), 0.5f, 0.02f);
  EXPECT_EQ(recorder->quads.size(), 1u);
  ASSERT_EQ(recorder->geometry.size(), 1u);
  // Now at 0.75 s, inside the pause from 0.5 to 1 s. The band has no position then, which is
  // reported as NaN, so it must be tested with `isnan` and not by comparison.
  h.Step(50);  // waiting between sweeps: nothing drawn
  EXPECT_TRUE(std::isnan(shine->BandPosition()));
  EXPECT_TRUE(recorder->geometry.empty());
  // At 1.05 s the second sweep is 0.05 s old.
  h.Step(30);  // sweeping again
  EXPECT_FALSE(recorder->geometry.empty());
  shine->SetEnabled(false);
  h.Step();
  EXPECT_TRUE(recorder->geometry.empty());
}

TEST_F(EffectFixture, AShineWithoutASpriteDrawsNothing) {
  auto* shine = eng::GameObject::Create("Empty")->AddComponent<eng::SpriteShine>();
  shine->SetDuration(1);
  // Half of the 1 s sweep, when a band would be showing if the object had a sprite to cover.
  h.Step(50);
  EXPECT_TRUE(recorder->geometry.empty());
}

}  // namespace
