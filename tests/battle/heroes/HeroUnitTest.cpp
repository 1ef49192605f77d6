/*
 * Checks what a hero does in a battle: coming back from death, gaining health, dashing to its
 * target and back, and collecting the conditional stats of worn equipment. HeroUnit gives each
 * test a battle of its own, and the tests set the state they need straight on stats and fields
 * before they call the hero. The table-driven suites add a row of numbers to that fixture. The
 * battle speed is set on TimeController, not on the hero. The equipment test dresses the player
 * before it spawns the hero whose collected stats it reads.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/TimeController.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/heroes/CharacterEquipment.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/equipment/SOEquipmentItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::CharacterStatType;
using Stat = ropefall::CharacterStatType;

class HeroUnit : public ::testing::Test {
 protected:
  // The cast is unchecked, so the template must carry a BaseHeroCharacter. Atk 50 and Hp 100 are
  // the base figures of the revive table.
  ropefall::BaseHeroCharacter* Melee(eng::Vec3 at = {-1.7f, 1.4f, 0}) {
    return static_cast<ropefall::BaseHeroCharacter*>(
        f.SpawnUnit("prefabs/battle/units/HeroMelee", {{Stat::Atk, 50}, {Stat::Hp, 100}}, at));
  }
  test::BattleFixture f;
};

struct ReviveCase {
  const char* name;
  int amount;
  float wantHp, wantAtk;
  int wantStatTexts;  // "X2" beside the attack and the health icons, a second later
};

// HeroUnit is already a testing::Test, so the suites built on it add WithParamInterface;
// TestWithParam would bring in a second Test base.
class HeroRevive : public HeroUnit, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(HeroRevive, ComesBackWithItsHealthAndAttackTimesTheAmount) {
  const ReviveCase& c = GetParam();
  ropefall::BaseHeroCharacter* hero = Melee();
  // Only the current value is emptied. initValue stays 100, and the health after the revive has to
  // come from it, not from this 0.
  hero->characterStats[Stat::Hp].currentValue = 0;
  hero->OnReviveHero(c.amount);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, c.wantHp);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].initValue, 100) << "the maximum stays";
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Atk].currentValue, c.wantAtk);
  EXPECT_EQ(hero->CurrentStateID(), ropefall::StateID::Idle);
  // The texts are due a second after the revive, so the holder is looked at on both sides of that
  // moment, at 0.95 s and at 1.05 s.
  f.h.StepSeconds(0.95);
  EXPECT_EQ(f.mode->BulletHolder()->ChildCount(), 0);
  f.h.StepSeconds(0.1);
  EXPECT_EQ(f.mode->BulletHolder()->ChildCount(), c.wantStatTexts);
}

// Amount 2 gives 100 * 2 = 200 health, above the unchanged maximum of 100, and 50 * 2 = 100
// attack, with a text for each. Amount 1 gives back the plain 100 and 50 and shows no text.
INSTANTIATE_TEST_SUITE_P(Table, HeroRevive,
                         ::testing::Values(ReviveCase{"ByTheResult", 2, 200, 100, 2},
                                           ReviveCase{"ExtraRevive", 1, 100, 50, 0}),
                         test::RowName());

struct HealthCase {
  const char* name;
  bool isMaxHealth;
  float value, current, max;
  float wantCurrent, wantMax;
};

class HealthIncrease : public HeroUnit, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthIncrease, RaisesTheMaximumKeepingTheRatioOrHealsUpToIt) {
  const HealthCase& c = GetParam();
  auto* hero = f.AddHero({{Stat::Hp, c.max}});
  hero->characterStats[Stat::Hp].currentValue = c.current;
  hero->ApplyHealthIncrease(c.isMaxHealth, c.value);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, c.wantCurrent);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].initValue, c.wantMax);
}

// Raising 100 by 0.2 gives 120, and 50 of 100 stays one half: 60. The overhealed hero's ratio of
// 200 / 100 counts as 1, so it drops to the new maximum, 150. A heal adds its share of the
// maximum: 95 + 20 stops at 100, and 20 + 0.1 * 200 makes 40.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthIncrease,
    ::testing::Values(HealthCase{"MaximumKeepsTheRatio", true, 0.2f, 50, 100, 60, 120},
                      HealthCase{"MaximumOfAnOverhealedHeroCapsTheRatio", true, 0.5f, 200, 100, 150,
                                 150},
                      HealthCase{"HealStopsAtTheMaximum", false, 0.2f, 95, 100, 100, 100},
                      HealthCase{"HealByAFractionOfTheMaximum", false, 0.1f, 20, 200, 40, 200}),
    test::RowName());

// Seconds for the way there and the way back: 0.4 and 0.2 at speed 1, divided by the battle speed,
// so 0.2 and 0.1 at speed 2.
struct DashCase {
  const char* name;
  float gameSpeed;
  double wantThere, wantBack;
};

class MeleeDash : public HeroUnit, public ::testing::WithParamInterface<DashCase> {};

TEST_P(MeleeDash, StopsShortOfItsTargetAndComesBackFasterAtAHigherBattleSpeed) {
  const DashCase& c = GetParam();
  ropefall::TimeController::SetGameSpeed(c.gameSpeed);
  ropefall::BaseHeroCharacter* hero = Melee({0, 1, 0});
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}}, {3, 1, 0});
  test::Heard<> attacked(ropefall::GameSignal::Battle().OnCharacterAttacked);
  hero->UpdateTarget();
  const double start = eng::Time::TimeSinceStart();
  // -1 means not there yet; the first frame that finds the hero in Attack sets the time, and later
  // frames leave it alone.
  double arrived = -1;
  hero->TurnAttack();
  ASSERT_TRUE(f.h.StepUntil([&] {
    if (arrived < 0 && hero->CurrentStateID() == ropefall::StateID::Attack)
      arrived = eng::Time::TimeSinceStart() - start;
    return attacked.Count() > 0;
  }));
  // The state is looked at once a frame, so the arrival can be read late by part of a frame, which
  // the tolerance has to cover.
  EXPECT_NEAR(arrived, c.wantThere, f.h.Dt() * 1.5);
  EXPECT_LT(enemy->characterStats[Stat::Hp].currentValue, 1000) << "it struck";
  EXPECT_NEAR(hero->GetTransform()->Position().x, 0, 1e-4f) << "and came back";
  const double total = eng::Time::TimeSinceStart() - start;
  // Only a lower bound, since the strike lies between the two ways: at speed 1 the action must
  // take more than 0.6 s.
  EXPECT_GT(total, c.wantThere + c.wantBack);
}

INSTANTIATE_TEST_SUITE_P(Table, MeleeDash,
                         ::testing::Values(DashCase{"Speed1", 1, 0.4, 0.2},
                                           DashCase{"Speed1p3", 1.3f, 0.4 / 1.3, 0.2 / 1.3},
                                           DashCase{"Speed2", 2, 0.2, 0.1}),
                         test::RowName());

TEST_F(HeroUnit, ADashEndsTheStrikingRangeFromTheTargetEvenWhenItStartedCloser) {
  for (float start : {-1.f, 2.5f}) {
    SCOPED_TRACE(start);
    auto* hero = f.AddHero({{Stat::Hp, 100}}, {start, 0, 0});
    auto* enemy = f.AddEnemy({{Stat::Hp, 100}}, {3, 0, 0});
    // The units of the first pass are still in the battle during the second, so each hero is
    // handed its own enemy instead of choosing one.
    hero->_targetAble = enemy;
    // Makes the turn a dash and nothing more, so the hero is still at the end of it when its
    // position is read.
    hero->onTurn = [](auto& h) { h.MoveToAttack(); };
    hero->TurnAttack();
    f.h.StepSeconds(0.5);
    EXPECT_NEAR(hero->GetTransform()->Position().x, 3 - hero->ATTACK_RANGE_REAL, 1e-4f);
  }
}

TEST_F(HeroUnit, ASpeedBasedDashTakesLongerAtAHigherBattleSpeed) {
  ropefall::BaseHeroMelee melee;
  melee.speedMove = 4;
  ropefall::TimeController::SetGameSpeed(1);
  // 2 units at 4 / 1 a second take 0.5 s. At speed 2 the rate falls to 4 / 2, so the same way
  // takes 1 s, whereas the dash in MeleeDash gets shorter.
  EXPECT_FLOAT_EQ(melee.SpeedDashTime(2), 0.5f);
  ropefall::TimeController::SetGameSpeed(2);
  EXPECT_FLOAT_EQ(melee.SpeedDashTime(2), 1) << "speedMove / GameSpeed units a second";
}

// --- equipment effects ------------------------------------------------------------------------

struct EquipCase {
  const char* name;
  // Entries of the first item (rarity of the entry, its stat) and its own rarity; a second
  // item with AtkBossWhenHp of value 0.7 when `second`.
  ropefall::RarityType entryRarity, itemRarity;
  bool second;
  float wantBossValue;  // 0: none
};

class EquipmentInBattle : public HeroUnit, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(EquipmentInBattle, CollectsTheConditionalStatsOfTheWornItemsWhenEnabled) {
  const EquipCase& c = GetParam();
  auto* equipment = f.data.Add(std::make_shared<ropefall::SOEquipmentData>());
  // Makes an item, gives it to the player and puts it on. Equip goes by id, which is read back
  // from the entry just added at the end of equipmentsHad.
  auto wear = [&](ropefall::EquipmentType slot, ropefall::RarityType entry,
                  ropefall::RarityType own, float value) {
    auto config = std::make_shared<ropefall::SOEquipmentItemData>();
    config->equipmentType = slot;
    config->equipmentSetType = ropefall::EquipmentSetType::Brave;
    // In TheLaterItemWins `entry` is UnCommon as well, so two entries share a rarity and both have
    // to be kept for the boss stat to be found.
    config->mainStatEquips = {
        {ropefall::RarityType::UnCommon, {ropefall::EquipStatType::Atk, 0.1f}},
        {entry, {ropefall::EquipStatType::AtkBossWhenHp, value}}};
    equipment->equipmentItems.push_back(test::RefTo(config));
    equipment->PlayerEquipmentInfo().AddEquipment(
        ropefall::EquipmentModel(0, slot, ropefall::EquipmentSetType::Brave, own));
    equipment->Equip(equipment->PlayerEquipmentInfo().equipmentsHad.back().id);
  };
  // The weapon goes on before the ring, which makes the ring's 0.7 the later value.
  wear(ropefall::EquipmentType::Weapon, c.entryRarity, c.itemRarity, 0.3f);
  if (c.second)
    wear(ropefall::EquipmentType::Ring, ropefall::RarityType::UnCommon,
         ropefall::RarityType::UnCommon, 0.7f);
  ropefall::BaseHeroCharacter* hero = Melee();
  const ropefall::CharacterEquipment* collected = hero->CharacterEquipment();
  ASSERT_NE(collected, nullptr);
  // A stat that was not collected is a null pointer, not a value of 0, so the two outcomes are
  // checked apart.
  if (c.wantBossValue == 0) {
    EXPECT_EQ(collected->atkBossWhenHp, nullptr);
  } else {
    ASSERT_NE(collected->atkBossWhenHp, nullptr);
    EXPECT_FLOAT_EQ(collected->atkBossWhenHp->value, c.wantBossValue);
  }
  EXPECT_EQ(collected->MaxHpForEveryKills, nullptr);
}

// A Rare item gives its Rare entry and leaves the Epic one out. In the last row both items give
// the stat, and the result is the ring's 0.7, not the sum of 1.0.
INSTANTIATE_TEST_SUITE_P(
    Table, EquipmentInBattle,
    ::testing::Values(EquipCase{"WithinTheItemsRarity", ropefall::RarityType::Rare,
                                ropefall::RarityType::Rare, false, 0.3f},
                      EquipCase{"AboveTheItemsRarity", ropefall::RarityType::Epic,
                                ropefall::RarityType::Rare, false, 0},
                      EquipCase{"TheLaterItemWins", ropefall::RarityType::UnCommon,
                                ropefall::RarityType::Rare, true, 0.7f}),
    test::RowName());

}  // namespace
