/*
 * Exercises a battle unit through its public fields and calls: set up again by OnCreate, hit,
 * healed, given status effects and made to take a turn. A test gets its units from the fixture,
 * bends a stat or flag, makes the call and reads back health, floating texts, bar clipping or the
 * signals heard. Effects start as an inactive template, and the carrier holds its own copy, so a
 * test must look that copy up on the unit before judging it. Signal recorders have to exist before
 * the call they watch.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "battle/effects/BaseStatusEffect.h"
#include "battle/units/BattleUtils.h"
#include "battle/units/HealthBar.h"
#include "engine/anim/ClippedSprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::GameSignal;
using ropefall::HealthBar;
using Stat = ropefall::CharacterStatType;

// A status effect that records what its carrier gave it and ticks as the test says.
class TestEffect : public ropefall::BaseStatusEffect {
 public:
  float damage = 0;
  int stacks = 0;
  int removed = 0;
  float tick = 0;             // damage of one tick
  size_t heldDuringTick = 0;  // the carrier's effects while it ticked

  // ApplyEffect dereferences the target stored here, so Create has to run before the first tick.
  BaseStatusEffect* Create(ropefall::BaseCharacter* originUnit,
                           ropefall::BaseCharacter* targetUnit) override {
    origin = originUnit;
    target = targetUnit;
    return this;
  }
  BaseStatusEffect* SetDamageInit(float base, float percent) override {
    // Keeps the plain product for the test to read: base 40 with percent 0.5 leaves 20.
    damage = base * percent;
    return this;
  }
  void ApplyEffect() override {
    heldDuringTick = target->sideEffects.size();
    // The percent of 1 passes the tick on whole, so tick 50 asks for 50 damage.
    ropefall::BattleUtils::MakeDamageBySideVfx(target.Get(), tick, 1);
    // Overwrites the count taken before the damage. What remains shows whether the carrier still
    // held the effect after a tick that may have killed it.
    heldDuringTick = target->sideEffects.size();
  }
  // Only counts the call, so a test can tell one removal from two.
  void RemoveEffect() override { ++removed; }
  void StackEffect() override { ++stacks; }
  BaseStatusEffect* SetLocalPosition(eng::Vec2 p) override {
    GetTransform()->SetLocalPosition(p);
    return this;
  }
  void TakenDamage() override {}
};

class BattleUnit : public ::testing::Test {
 protected:
  TestEffect* EffectTemplate(float tick = 0) {
    eng::GameObject* go = eng::GameObject::Create("Bleed");
    // Switched off before the component goes on, so the template itself is not an active effect in
    // the scene.
    go->SetActive(false);
    auto* effect = go->AddComponent<TestEffect>();
    effect->Type = ropefall::StatusEffectType::Bleed;
    effect->tick = tick;
    return effect;
  }
  // Gives null when the unit carries no Bleed. The unchecked downcast relies on the templates here
  // all being TestEffect, so that the carrier's copy is one too.
  TestEffect* Held(ropefall::BaseCharacter* unit) {
    auto it = unit->sideEffects.find(ropefall::StatusEffectType::Bleed);
    return it == unit->sideEffects.end() ? nullptr : static_cast<TestEffect*>(it->second.Get());
  }
  test::BattleFixture f;
};

TEST_F(BattleUnit, APooledUnitTakenAgainStartsCleanOfItsLastBattle) {
  auto* hero = f.AddHero({{Stat::Hp, 100}});
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  hero->isBlocking = true;
  hero->damageBlock = 70;
  hero->_isCounterAttacked = true;
  hero->_targetAble = enemy;
  hero->characterStats[Stat::Hp].currentValue = 3;
  // A second OnCreate on a unit already in use stands for the pool handing it out again. Health
  // has to climb from the leftover 3 to the new maximum of 100.
  hero->OnCreate(test::MakeStats({{Stat::Hp, 100}}), hero->PosBegin());
  EXPECT_FALSE(hero->isBlocking);
  EXPECT_FLOAT_EQ(hero->damageBlock, 0);
  EXPECT_FALSE(hero->_isCounterAttacked);
  EXPECT_EQ(hero->TargetAble(), nullptr);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 100);
}

TEST_F(BattleUnit, AnAttackRangeBelowTheStrikingRangeIsRaisedToIt) {
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  // Set before OnCreate, because that call is expected to do the raising.
  enemy->ATTACK_RANGE = 0.5f;
  enemy->OnCreate(test::MakeStats({{Stat::Hp, 100}}), enemy->PosBegin());
  EXPECT_FLOAT_EQ(enemy->ATTACK_RANGE, enemy->ATTACK_RANGE_REAL);
}

TEST_F(BattleUnit, AMissPlaysTheHitButChangesNoHealth) {
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  // Zero damage is how a miss reaches the unit: the text appears, health stays at 100.
  enemy->TakenDamage(0);
  EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue, 100);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Miss"}));
}

TEST_F(BattleUnit, HealingStopsAtTheMaximumAndReportsTheAmountAsked) {
  auto* hero = f.AddHero({{Stat::Hp, 100}});
  hero->characterStats[Stat::Hp].currentValue = 95;
  test::Heard<ropefall::QuestValue> healed(GameSignal::Quest().OnHealHp);
  // 95 + 20 would be 115, so health stops at 100. The quest signal still carries the 20 asked for,
  // not the 5 gained.
  hero->LifeSteal(20);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 100);
  ASSERT_EQ(healed.Count(), 1u);
  EXPECT_FLOAT_EQ(std::get<float>(std::get<0>(healed.calls[0])), 20);
}

struct HealthTextCase {
  const char* name;
  float current;
  const char* want;
};

class HealthTexts : public ::testing::TestWithParam<HealthTextCase> {};

TEST_P(HealthTexts, NeverShowZeroForALivingUnit) {
  EXPECT_EQ(HealthBar::HealthText(GetParam().current), GetParam().want);
}

// A fraction such as 0.2 must read 1, since a unit above 0 is still alive, while anything below 0
// reads 0. From the thousands on the text is shortened: 12500 / 1000 gives 12.5K.
INSTANTIATE_TEST_SUITE_P(Table, HealthTexts,
                         ::testing::Values(HealthTextCase{"Dead", 0, "0"},
                                           HealthTextCase{"Overkilled", -40, "0"},
                                           HealthTextCase{"AFractionAlive", 0.2f, "1"},
                                           HealthTextCase{"One", 1, "1"},
                                           HealthTextCase{"Whole", 520, "520"},
                                           HealthTextCase{"Thousands", 12500, "12.5K"}),
                         test::RowName());

TEST_F(BattleUnit, TheBarCutsAtOnceAndItsTrailFollowsInAFifthOfASecond) {
  auto* enemy = f.SpawnUnit("prefabs/battle/units/EnemyMelee", {{Stat::Hp, 100}}, {1, 1, 0});
  ASSERT_NE(enemy, nullptr);
  HealthBar* bar = enemy->healthBar.Get();
  enemy->TakenDamage(25);
  // The clip is the share of health lost, 25 / 100, not the share left.
  EXPECT_FLOAT_EQ(bar->fill->ClipRight(), 0.25f);
  EXPECT_FLOAT_EQ(bar->fillTransition->ClipRight(), 0);
  EXPECT_EQ(bar->txtCurrentHealth->Text(), "75");
  // A quarter of a second outlasts the trail's fifth, so the trail must have caught up with the
  // fill.
  f.h.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(bar->fillTransition->ClipRight(), 0.25f);
  // Far more than the 75 left, to show that neither the health nor the bar runs past empty.
  enemy->TakenDamage(500);
  EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue, 0) << "Die sets it to 0";
  EXPECT_FLOAT_EQ(bar->fill->ClipRight(), 1);
  EXPECT_EQ(bar->txtCurrentHealth->Text(), "0");
}

TEST_F(BattleUnit, AStatusEffectTakesItsDamageFromTheCarriersAttackAndStacks) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}});
  auto* weak = f.AddEnemy({{Stat::Atk, 40}, {Stat::Hp, 100}});
  auto* strong = f.AddEnemy({{Stat::Atk, 200}, {Stat::Hp, 100}});
  // One template serves both enemies. Their attacks of 40 and 200 must give 20 and 100, which
  // rules out the hero's attack of 10 as the source.
  TestEffect* bleed = EffectTemplate();
  weak->AddStatusEffect(hero, bleed);
  strong->AddStatusEffect(hero, bleed);
  ASSERT_NE(Held(weak), nullptr);
  EXPECT_NE(Held(weak), bleed) << "a pooled clone, not the template";
  EXPECT_EQ(Held(weak)->GetTransform()->Parent(), weak->GetTransform());
  EXPECT_FLOAT_EQ(Held(weak)->damage, 20) << "half the carrier's own attack";
  EXPECT_FLOAT_EQ(Held(strong)->damage, 100);
  // The same effect type again: the held copy is stacked and the map keeps one entry. The first
  // application does not count as a stack.
  weak->AddStatusEffect(hero, bleed);
  EXPECT_EQ(Held(weak)->stacks, 1);
  EXPECT_EQ(weak->sideEffects.size(), 1u);

  // Fetched before the removal, because Held returns null afterwards.
  TestEffect* held = Held(weak);
  weak->RemoveAllStatusEffects();
  EXPECT_TRUE(weak->sideEffects.empty());
  EXPECT_EQ(held->removed, 1);
  EXPECT_FALSE(held->GetGameObject()->ActiveSelf()) << "back in the pool";
  // Health is written directly, so the refusal must come from the health value and not from a call
  // to Die.
  weak->characterStats[Stat::Hp].currentValue = 0;
  weak->AddStatusEffect(hero, bleed);
  EXPECT_TRUE(weak->sideEffects.empty()) << "a dead unit takes none";
}

TEST_F(BattleUnit, AnEnemyKilledByItsOwnTickReportsAtOnceAndDropsItsEffectsAfterTheTicks) {
  auto* hero = f.AddHero({{Stat::Hp, 100}});
  auto* enemy = f.SpawnUnit("prefabs/battle/units/EnemyMelee", {{Stat::Hp, 10}}, {1, 1, 0});
  enemy->UpdateTarget();
  // A tick of 50 against 10 health kills on the first tick.
  enemy->AddStatusEffect(hero, EffectTemplate(50));
  TestEffect* bleed = Held(enemy);
  test::Heard<> canAdd(GameSignal::Battle().OnCharacterCanAddTurn);
  test::Heard<> attacked(GameSignal::Battle().OnCharacterAttacked);
  enemy->TurnAttack();
  EXPECT_TRUE(enemy->IsDie());
  // The effect was still in the map after the fatal damage, yet the map is empty once TurnAttack
  // returns, so the clearing happens between the two. Dropping it during the tick would change the
  // map while its effects are being worked through.
  EXPECT_EQ(bleed->heldDuringTick, 1u) << "kept while ticking";
  EXPECT_EQ(canAdd.Count(), 1u);
  EXPECT_EQ(attacked.Count(), 1u);
  EXPECT_TRUE(enemy->sideEffects.empty());
  EXPECT_EQ(bleed->removed, 1);
}

}  // namespace
