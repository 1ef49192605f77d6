/*
 * Checks that LookAtDirection turns an object about Z so that its world rotation matches the angle
 * of a 2D direction. Each row makes a new arrow under a parent already turned by 30 degrees, so
 * code that set the local rotation instead would be off by 30 in every row.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/utils/TransformUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::GameObject;
using eng::Transform;

struct DirectionCase {
  const char* name;
  eng::Vec2 direction;
  float degrees;
};

class LookAtDirectionTest : public ::testing::TestWithParam<DirectionCase> {
 protected:
  test::Harness h;
};

TEST_P(LookAtDirectionTest, TurnsAboutZByTheDirectionsAngle) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetLocalRotation(30);  // the world rotation is what is set
  Transform* arrow = GameObject::Create("Arrow", parent)->GetTransform();
  ropefall::TransformUtils::LookAtDirection(arrow, GetParam().direction);
  // Angles a full turn apart count as equal: a reading of 270 against the expected -90 differs by
  // 360, and the remainder of that is 0.
  EXPECT_NEAR(std::remainder(arrow->Rotation() - GetParam().degrees, 360.f), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Directions, LookAtDirectionTest,
                         ::testing::Values(DirectionCase{"Right", {1, 0}, 0},
                                           DirectionCase{"Up", {0, 1}, 90},
                                           DirectionCase{"Left", {-1, 0}, 180},
                                           DirectionCase{"Down", {0, -1}, -90},
                                           DirectionCase{"Diagonal", {1, 1}, 45},
                                           DirectionCase{"NoDirection", {0, 0}, 0}),
                         test::RowName());

}  // namespace
