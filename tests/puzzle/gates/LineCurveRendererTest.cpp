// The lock gate's line: how many nodes a line gets, how deep it sags and what colour it takes
// as it fills.

#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "puzzle/gates/LineCurveRenderer.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

// One input pair for LineNodeCount and the node count it must give.
struct NodeRow {
  const char* name;
  float length;
  int rate;
  int nodes;
};

// The count is length times rate, rounded to the nearest whole number with halves going to the
// even one, plus one: 2.0 at rate 10 gives 20 + 1 = 21, and 0.26 gives 2.6, so 3 + 1 = 4. A length
// of zero still gives one node. NaN and infinity give 0, and a finite length that is far too long
// stops at kMaxNodes.
const NodeRow kNodes[] = {
    {"TwoUnitsAtTen", 2.0f, 10, 21},
    {"OneNodeSpacing", 0.1f, 10, 2},
    {"HalfwayRoundsDownToEven", 0.25f, 10, 3},  // 2.5 -> 2
    {"HalfwayRoundsUpToEven", 0.35f, 10, 5},    // 3.5 -> 4
    {"JustOverHalf", 0.26f, 10, 4},
    {"NoLength", 0, 10, 1},
    {"FiveAtFour", 5, 4, 21},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), 10, 0},
    {"Infinite", std::numeric_limits<float>::infinity(), 10, 0},
    {"FarTooLong", 1e9f, 10, ropefall::LineCurveRenderer::kMaxNodes},
};

class LineNodes : public ::testing::TestWithParam<NodeRow> {};

TEST_P(LineNodes, NearestIntegerPlusOne) {
  EXPECT_EQ(ropefall::LineNodeCount(GetParam().length, GetParam().rate), GetParam().nodes);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LineNodes, ::testing::ValuesIn(kNodes), test::RowName());

// Between two points the value is linear: 0.25 lies halfway from 0 to 0.5, so it takes half of -1.
// Before the first point and past the last one the result is 0, which is what both end points
// hold, and a curve without points also gives 0.
TEST(LineCurve, EvaluatesStraightBetweenPoints) {
  const std::vector<eng::Vec2> curve{{0, 0}, {0.5f, -1}, {1, 0}};
  EXPECT_FLOAT_EQ(ropefall::EvaluateCurve(curve, -1), 0);
  EXPECT_FLOAT_EQ(ropefall::EvaluateCurve(curve, 0.25f), -0.5f);
  EXPECT_FLOAT_EQ(ropefall::EvaluateCurve(curve, 0.5f), -1);
  EXPECT_FLOAT_EQ(ropefall::EvaluateCurve(curve, 2), 0);
  EXPECT_FLOAT_EQ(ropefall::EvaluateCurve({}, 0.5f), 0);
}

// A line of 2 units from (-1, 0) to (1, 0) with its renderer and both colliders.
class LineFixture : public ::testing::Test {
 protected:
  // Wires the references by hand and leaves Init to each test, since the count passed to it
  // differs. The root stays at the origin, so the local positions of head and tail are also their
  // world positions.
  LineFixture() {
    eng::GameObject* root = eng::GameObject::Create("Lock");
    head = eng::GameObject::Create("Head", root->GetTransform())->GetTransform();
    tail = eng::GameObject::Create("Tail", root->GetTransform())->GetTransform();
    head->SetLocalPosition({-1, 0, 0});
    tail->SetLocalPosition({1, 0, 0});
    eng::GameObject* surface = eng::GameObject::Create("Surface", root->GetTransform());
    edge = surface->AddComponent<eng::EdgeCollider2D>();
    area = root->AddComponent<eng::PolygonCollider2D>();
    area->SetIsTrigger(true);
    drawn = root->AddComponent<eng::LineRenderer>();
    line = root->AddComponent<ropefall::LineCurveRenderer>();
    line->head = head;
    line->tail = tail;
    line->lineRenderer = drawn;
    line->collider2D = edge;
    line->polygonCollider2D = area;
    line->startColor = {1, 1, 1, 1};
    line->secretColor = {0.5f, 0.5f, 0.5f, 1};
    line->endColor = {1, 0, 0, 1};
    line->syncSpeed = 20;  // the drawn fill catches up within a fraction of a second
  }

  // As a member it is built before the constructor body runs, so the engine is up when the first
  // game object is created.
  test::Harness harness;
  eng::Transform* head = nullptr;
  eng::Transform* tail = nullptr;
  eng::EdgeCollider2D* edge = nullptr;
  eng::PolygonCollider2D* area = nullptr;
  eng::LineRenderer* drawn = nullptr;
  ropefall::LineCurveRenderer* line = nullptr;
};

TEST_F(LineFixture, EmptyLineIsStraightWithTheEmptyColour) {
  line->Init(3);
  harness.Step();
  // A length of 2 with 21 nodes matches a rate of 10, which the fixture leaves at its default. The
  // nodes start at the head and stand 2/21 apart, so the last, at index 20, lies at about x =
  // 0.905.
  ASSERT_EQ(line->GetTotalNode(), 21);
  EXPECT_EQ(drawn->PositionCount(), 21);
  EXPECT_FLOAT_EQ(line->MaxSag(), 0.4f);  // a fifth of the length
  for (const eng::Vec2& node : line->Nodes()) EXPECT_NEAR(node.y, 0, 1e-6f);
  // The last node lies one spacing before the tail.
  EXPECT_NEAR(line->Nodes().back().x, 1 - 2.f / 21, 1e-5f);
  EXPECT_EQ(drawn->StartColor(), (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(edge->Points().size(), 21u);
  // The edge collider has one point per node but runs 0.25 above the drawn line, whose nodes are
  // at y = 0 here.
  EXPECT_NEAR(edge->Points().front().y, 0.25f, 1e-5f);
  // The catch area takes two points more than the line has nodes. The last of them lies on its
  // upper side, at 0.6 while no ball is held.
  EXPECT_EQ(area->Points().size(), 23u);
  EXPECT_NEAR(area->Points().back().y, 0.6f, 1e-5f);
}

TEST_F(LineFixture, AFullLineSagsByAFifthOfItsLengthAndTakesTheFullColour) {
  line->Init(2);
  line->SetCurrentValue(2, nullptr);
  // The drawn fill follows the set value over time, so the test gives it half a second to reach 2
  // before it looks at sag and colour.
  harness.StepSeconds(0.5);
  EXPECT_NEAR(line->SmoothValue(), 2, 1e-3f);
  // Index 10 is the middle of 21 nodes, where the sag is deepest. The fill is 2 of 2, so the whole
  // of MaxSag, 2 / 5 = 0.4, applies.
  const eng::Vec2 middle = line->Nodes()[10];
  EXPECT_NEAR(middle.y, -0.4f, 1e-3f);
  // Green is 1 in startColor and 0 in endColor, so it shows how far the blend has gone.
  EXPECT_NEAR(drawn->EndColor().g, 0, 1e-3f);
  EXPECT_NEAR(line->PosText().y, -0.4f, 1e-3f);
}

TEST_F(LineFixture, ACoveredLineStartsFromTheCoveredColour) {
  line->Init(2);
  // Nothing is held yet, so the start colour is seen without any blend towards endColor.
  line->SetGateSecret(nullptr, true);
  harness.Step();
  EXPECT_EQ(drawn->StartColor(), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(LineFixture, TheCatchAreaReachesAboveTheHighestHeldBall) {
  eng::Transform* ball = eng::GameObject::Create("Ball")->GetTransform();
  ball->SetPosition({0, 1.5f, 0});
  line->Init(3);
  line->SetCurrentValue(1, ball);
  harness.Step();
  // The top is 0.1 above the ball's centre at 1.5, where a line that holds no ball has it at 0.6.
  EXPECT_NEAR(area->Points().back().y, 1.6f, 1e-4f);
}

// With a count of 0 the share 1 / 0 has no finite value, so the line must stay flat and must not
// pass infinities or NaN on to its nodes.
TEST_F(LineFixture, ACountOfZeroOrLessNeverSags) {
  line->Init(0);
  line->SetCurrentValue(1, nullptr);
  harness.StepSeconds(0.5);
  for (const eng::Vec2& node : line->Nodes()) EXPECT_TRUE(std::isfinite(node.y));
  EXPECT_NEAR(line->Nodes()[10].y, 0, 1e-6f);
}

}  // namespace
