/*
 * Exercises ray, point, circle and box queries against one small scene of three upright slabs
 * along the x axis. SetUp builds the slabs before each test, on different layers and with one of
 * them a trigger, so a mask or the trigger setting changes which slab a query finds. The expected
 * positions follow from each slab's centre and its width of 0.2.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::Collider2D;
using eng::GameObject;
using eng::LayerMask;
using eng::Physics2D;
using eng::Vec2;

class Queries : public test::PhysicsScene {
 protected:
  // The faces towards the origin are at x = 0.4 for the gate, 0.9 for near and 2.9 for the wall.
  // The gate keeps the layer it was created with and is the only trigger.
  void SetUp() override {
    Physics2D::SetLayerName(6, "Wall");
    near = Box("Near", {1, 0}, {0.2f, 2});
    near->SetLayer(2);
    wall = Box("Wall", {3, 0}, {0.2f, 2});
    wall->SetLayer(6);
    gate = Box("Gate", {0.5f, 0}, {0.2f, 2}, true);
  }
  Collider2D* C(GameObject* go) { return go->GetComponent<Collider2D>(); }
  GameObject* near = nullptr;
  GameObject* wall = nullptr;
  GameObject* gate = nullptr;
};

// The ray starts at the origin and runs along x, so x serves as both the expected hit position and
// the expected distance.
struct RayCase {
  const char* name;
  LayerMask mask;
  float distance;
  bool hitTriggers;
  const char* expected;  // object name, or "" for no hit
  float x;               // where it hits
};

// Queries already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RaycastMask : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMask, FindsTheNearestShapeOnTheMaskedLayers) {
  const RayCase& c = GetParam();
  Physics2D::SetQueriesHitTriggers(c.hitTriggers);
  // The direction is deliberately not of unit length: the distance must count in world units, not
  // in multiples of the direction. With a limit of 2.5 the wall at 2.9 is out of reach, whereas
  // scaling by the direction would reach 5 and hit it.
  eng::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, c.distance, c.mask);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.expected);
  EXPECT_NEAR(hit.point.x, c.x, 0.02f);
  EXPECT_NEAR(hit.distance, c.x, 0.02f);
  // The normal points back towards the start of the ray.
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMask,
    ::testing::Values(RayCase{"AllLayersHitTheTriggerFirst", LayerMask::All(), 10, true, "Gate",
                              0.4f},
                      RayCase{"TriggersLeftOut", LayerMask::All(), 10, false, "Near", 0.9f},
                      RayCase{"WallLayerOnly", LayerMask::Of({6}), 10, true, "Wall", 2.9f},
                      RayCase{"WallBeyondTheDistance", LayerMask::Of({6}), 2.5f, true, "", 0},
                      RayCase{"EmptyMask", LayerMask::None(), 10, true, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With no mask or distance given, the ray reaches all three slabs, the trigger included.
TEST_F(Queries, AllHitsComeNearestFirst) {
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, C(gate));
  EXPECT_EQ(hits[1].collider, C(near));
  EXPECT_EQ(hits[2].collider, C(wall));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));  // no direction, no ray
}

// A name that no layer has adds nothing to a mask, while NameToLayer answers -1 for it. "Wall" is
// known because SetUp named layer 6.
TEST_F(Queries, MasksAuthoredByName) {
  EXPECT_EQ(LayerMask::Named({"Wall", "Nothing"}), LayerMask::Of({6}));
  EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
  EXPECT_EQ(Physics2D::NameToLayer("Nothing"), -1);
}

TEST_F(Queries, ATapFindsTheColliderUnderItThroughAMovedCamera) {
  GameObject* badge = Box("Badge", {3, 5}, {0.6f, 0.6f}, true);
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag(eng::Camera::kMainCameraTag);
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->SetOrthographicSize(4.8f);
  const eng::Vec3 screenCentre{270, 480, 0};

  // Before the camera moves, the screen centre maps to empty space near the origin, so the later
  // hit is due to the camera's new position.
  EXPECT_EQ(Physics2D::OverlapPoint(camera->ScreenToWorldPoint(screenCentre).XY()), nullptr);
  cam->GetTransform()->SetPosition({3, 5, -10});
  Vec2 world = camera->ScreenToWorldPoint(screenCentre).XY();
  EXPECT_EQ(Physics2D::OverlapPoint(world), C(badge));
  // 0.3 m off the badge's centre is its edge: a pixel further is outside.
  float ppu = 960 / (2 * 4.8f);
  // 960 pixels cover 9.6 units, which makes 100 pixels per unit. The tap at pixel 302 therefore
  // lands at x = 3.32, just past the badge's edge at 3.3.
  Vec2 outside = camera->ScreenToWorldPoint({270 + 0.3f * ppu + 2, 480, 0}).XY();
  EXPECT_EQ(Physics2D::OverlapPoint(outside), nullptr);
}

TEST_F(Queries, OverlapAreasFindEveryColliderTheyTouch) {
  // The circle spans x from 0.35 to 1.15, touching the gate and near but not the wall. The
  // comparison also fixes the order of the results, which here matches the order SetUp creates
  // them in.
  auto inCircle = Physics2D::OverlapCircleAll({0.75f, 0}, 0.4f);
  EXPECT_EQ(inCircle, (std::vector<Collider2D*>{C(near), C(gate)}));
  EXPECT_EQ(Physics2D::OverlapCircle({0.75f, 0}, 0.4f, LayerMask::Of({2})), C(near));
  // A thin box turned upright reaches neither wall; lying flat it reaches both.
  EXPECT_TRUE(Physics2D::OverlapBoxAll({2, 0}, {0.1f, 1.5f}, 0).empty());
  // Turned by 90 degrees, the box spans x from 0.75 to 3.25 and overlaps near and the wall, but
  // stops short of the gate, which ends at 0.6.
  EXPECT_EQ(Physics2D::OverlapBoxAll({2, 0}, {0.1f, 2.5f}, 90).size(), 2u);
  // A negative radius finds nothing, although a radius of 1 here would reach the gate.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
}

}  // namespace
