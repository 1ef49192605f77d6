// Hero 4, the fire breather: which directions its flames take, from FlameAmount, the enemies'
// angles and the least angle between two flames (the second flame takes the last kept
// direction, a quirk kept as it is), and a whole attack whose flames each end the action.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/heroes/Hero04AttackState.h"
#include "battle/heroes/Hero04Range.h"
#include "tests/battle/heroes/HeroFixture.h"
#include "tests/support/RowNames.h"

namespace {

using Stat = ropefall::CharacterStatType;

struct FlameCase {
  const char* name;
  float flameAmount;
  std::vector<float> enemyAngles;  // degrees, as seen from the hero, in list order
  std::vector<float> wantAngles;   // the flames, in firing order
};

class FlameDirections : public test::HeroFixture, public ::testing::TestWithParam<FlameCase> {};

TEST_P(FlameDirections, SkipNearDirectionsAndTakeTheLastKeptOneSecond) {
  const FlameCase& c = GetParam();
  const eng::Vec3 at{-1.7f, 1.4f, 0};
  auto* hero = Spawn<ropefall::Hero04Range>(
      "Hero04", {{Stat::Atk, 10}, {Stat::Hp, 100}, {Stat::FlameAmount, c.flameAmount}}, at);
  ASSERT_NE(hero, nullptr);
  for (float degrees : c.enemyAngles) {
    const float r = degrees * 3.14159265f / 180;
    Enemy(at + eng::Vec3{2 * std::cos(r), 2 * std::sin(r), 0});
  }
  auto* attack = hero->GetGameObject()->GetComponent<ropefall::Hero04AttackState>();
  std::vector<float> angles;
  for (eng::Vec2 d : attack->FlameDirections())
    angles.push_back(std::round(std::atan2(d.y, d.x) * 180 / 3.14159265f));
  EXPECT_EQ(angles, c.wantAngles);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlameDirections,
    ::testing::Values(FlameCase{"FiveDegreesIsTooCloseToZero", 1, {0, 5, 30}, {0, 30}},
                      FlameCase{"TheSecondFlameTakesTheLastKept", 2, {0, 40, 80}, {0, 80, 80}},
                      FlameCase{"StraightUpAndDown", 1, {90, -90}, {90, -90}},
                      FlameCase{"NoWrapAt180", 1, {178, -178}, {178, -178}},
                      FlameCase{"OneFlameWithoutTheSpell", 0, {0, 30}, {0}},
                      FlameCase{"NoMoreFlamesThanKeptDirections", 2, {10, 12}, {10}}),
    test::RowName());

TEST(Fire, EveryFlameOfAnAttackReportsTheActionOver) {
  test::HeroFixture t;
  auto* hero = t.Spawn<ropefall::Hero04Range>(
      "Hero04", {{Stat::Atk, 10}, {Stat::Hp, 100}, {Stat::FlameAmount, 1}});
  auto* a = t.Enemy({0.3f, 1.4f, 0});
  auto* b = t.Enemy({0.3f, 2.6f, 0});
  ASSERT_TRUE(t.Act(hero));
  t.Wait(3);
  EXPECT_EQ(t.attacked.Count(), 2u) << "one report a flame";
  EXPECT_FLOAT_EQ(t.Lost(a), 10);
  EXPECT_FLOAT_EQ(t.Lost(b), 10);
  EXPECT_EQ(a->sideEffects.count(ropefall::StatusEffectType::Burn), 1u);
}

}  // namespace
