#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCut.h"
#include "tests/support/Harness.h"

namespace {

using eng::GameObject;
using eng::Rope;
using eng::Vec2;

// A rope pinned at both ends across a container with a floor, under a camera that shows it
// at the game's settings.
class RopeScene : public ::testing::Test {
 protected:
  RopeScene() : harness(Options()) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(eng::Camera::kMainCameraTag);
    camera = cam->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(4.8f);
    map = GameObject::Create("Map");
    Wall("Floor", {0, -4}, {6, 0.5f});
    Wall("Left", {-2.6f, -5}, {0.5f, 30});
    Wall("Right", {2.6f, -5}, {0.5f, 30});
    GameObject* left = GameObject::Create("PinLeft", map->GetTransform());
    left->GetTransform()->SetLocalPosition({-2.3f, 0});
    GameObject* right = GameObject::Create("PinRight", map->GetTransform());
    right->GetTransform()->SetLocalPosition({2.3f, 0});
    GameObject* ropeObject = GameObject::Create("Rope", map->GetTransform());
    ropeObject->SetActive(false);
    rope = ropeObject->AddComponent<Rope>();
    rope->path = {{-2.3f, 0}, {2.3f, 0}};
    rope->pins = {{0, left, {}}, {-1, right, {}}};
    ropeObject->SetActive(true);
  }

  static test::HarnessOptions Options() {
    test::HarnessOptions o;
    o.dt = 0.02f;
    return o;
  }

  void Wall(const char* name, Vec2 at, Vec2 size) {
    GameObject* go = GameObject::Create(name, map->GetTransform());
    go->GetTransform()->SetLocalPosition(at);
    go->AddComponent<eng::BoxCollider2D>(size);
  }

  std::vector<GameObject*> PourBalls(int count) {
    std::vector<GameObject*> balls;
    for (int i = 0; i < count; ++i) {
      GameObject* b = GameObject::Create("Ball");
      b->GetTransform()->SetPosition(
          {-2.0f + 0.32f * static_cast<float>(i % 13), 0.5f + 0.32f * static_cast<float>(i / 13)});
      auto* rb = b->AddComponent<eng::Rigidbody2D>();
      rb->SetMass(0.05f);
      rb->SetMaxSpeed(8);
      b->AddComponent<eng::CircleCollider2D>(0.15f);
      balls.push_back(b);
    }
    return balls;
  }

  float LowestParticleY() const {
    float low = 1e9f;
    for (int i = 0; i < rope->ParticleCount(); ++i)
      low = std::min(low, rope->ParticlePosition(i).y);
    return low;
  }

  // A vertical swipe through the middle of the screen, pixels.
  std::vector<int> SwipeMiddle() const {
    return eng::ElementsCrossingChord(*rope, camera->View(), {270, 200}, {270, 700});
  }

  test::Harness harness;
  eng::Camera* camera = nullptr;
  GameObject* map = nullptr;
  Rope* rope = nullptr;
};

TEST_F(RopeScene, StartsWholeAlongItsPath) {
  ASSERT_EQ(rope->ParticleCount(), 47);  // 4.6 m at 10 particles a metre
  EXPECT_EQ(rope->Elements().size(), 46u);
  EXPECT_EQ(rope->Elements()[3].particle1, 3);
  EXPECT_EQ(rope->Elements()[3].particle2, 4);
  EXPECT_NEAR(rope->ParticlePosition(0).x, -2.3f, 1e-5f);
  EXPECT_NEAR(rope->ParticlePosition(46).x, 2.3f, 1e-5f);
  harness.Step(50);
  // Pinned and taut: it sags a little under its own weight, no more.
  EXPECT_GT(LowestParticleY(), -0.15f);
}

TEST_F(RopeScene, ASwipeCrossesOnlyTheElementUnderIt) {
  auto crossed = SwipeMiddle();
  ASSERT_EQ(crossed.size(), 1u);
  EXPECT_EQ(crossed[0], 22);  // the element around x = 0
  EXPECT_TRUE(eng::ElementsCrossingChord(*rope, camera->View(), {100, 100}, {400, 150}).empty());
  // The caller's own test decides.
  auto never = [](Vec2, Vec2, Vec2, Vec2) { return false; };
  EXPECT_TRUE(
      eng::ElementsCrossingChord(*rope, camera->View(), {270, 200}, {270, 700}, never).empty());
}

TEST_F(RopeScene, ATornRopeSeparatesAndResetsToWhole) {
  harness.Step(10);
  ASSERT_TRUE(rope->Tear(22));
  EXPECT_FALSE(rope->Tear(22));             // already torn
  EXPECT_EQ(rope->Elements().size(), 46u);  // indices hold until the rebuild
  rope->RebuildConstraints();
  EXPECT_EQ(rope->Elements().size(), 45u);
  EXPECT_EQ(rope->Pieces(), (std::vector<std::pair<int, int>>{{0, 22}, {23, 46}}));
  harness.Step(100);
  // Both halves hang from their pins.
  EXPECT_LT(rope->ParticlePosition(22).y, -1.5f);
  EXPECT_LT(rope->ParticlePosition(23).y, -1.5f);
  EXPECT_GT(rope->ParticlePosition(1).y, -0.2f);

  rope->ResetToWhole();
  EXPECT_EQ(rope->Elements().size(), 46u);
  EXPECT_NEAR(rope->ParticlePosition(22).y, 0, 1e-5f);

  // A map taken from the pool again starts with whole ropes too.
  rope->Tear(5);
  rope->RebuildConstraints();
  map->SetActive(false);
  map->SetActive(true);
  EXPECT_EQ(rope->Elements().size(), 46u);
  EXPECT_EQ(rope->TornCount(), 0);
}

TEST_F(RopeScene, StepStartListenersHearEveryStepAndMayTearThere) {
  std::vector<std::pair<float, float>> heard;
  bool cut = false;
  uint64_t id = rope->AddStepStartListener([&](float step, float substep) {
    heard.push_back({step, substep});
    if (cut) {
      for (int i : SwipeMiddle()) rope->Tear(i);
      cut = false;
    }
  });
  harness.Step(3);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(heard[0].first, 0.02f);
  EXPECT_FLOAT_EQ(heard[0].second, 0.005f);
  cut = true;
  harness.Step();
  EXPECT_EQ(rope->TornCount(), 1);  // rebuilt within that step
  rope->RemoveStepStartListener(id);
  harness.Step(2);
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(RopeScene, MovesWithItsMap) {
  harness.Step(20);
  Vec2 before = rope->ParticlePosition(10);
  map->GetTransform()->SetPosition({0, 3});
  harness.Step();
  EXPECT_NEAR(rope->ParticlePosition(10).y, before.y + 3, 0.02f);
}

TEST_F(RopeScene, ALoadSagsTheRopeAndFallsWhenItIsCut) {
  auto balls = PourBalls(39);
  harness.Step(150);
  float sag = LowestParticleY();
  EXPECT_LT(sag, -0.05f);  // the load presses the rope down
  for (GameObject* b : balls)
    EXPECT_GT(b->GetTransform()->Position().y, sag - 0.3f) << "fell through the rope";

  for (int i : SwipeMiddle()) rope->Tear(i);
  rope->RebuildConstraints();
  harness.Step(150);
  int onFloor = 0;
  for (GameObject* b : balls) onFloor += b->GetTransform()->Position().y < -2.5f ? 1 : 0;
  EXPECT_EQ(onFloor, static_cast<int>(balls.size()));
}

// The puzzle's own case: a container holding 300 balls on one rope, cut in the middle.
TEST_F(RopeScene, HoldsThreeHundredBallsAndLetsThemAllGoWhenCut) {
  map->GetTransform()->Find("Floor")->SetLocalPosition({0, -12});  // deep enough for the whole heap
  auto balls = PourBalls(300);
  harness.Step(200);
  int held = 0;
  for (GameObject* b : balls)
    held += b->GetTransform()->Position().y > LowestParticleY() - 0.3f ? 1 : 0;
  EXPECT_EQ(held, 300);
  EXPECT_GT(LowestParticleY(), -1.5f);  // sagging, not torn through

  for (int i : SwipeMiddle()) rope->Tear(i);
  rope->RebuildConstraints();
  harness.Step(300);
  int fallen = 0;
  for (GameObject* b : balls) fallen += b->GetTransform()->Position().y < -4.0f ? 1 : 0;
  EXPECT_EQ(fallen, 300);
}

}  // namespace
