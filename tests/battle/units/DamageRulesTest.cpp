/*
 * Pins down the damage rules: the order of the multipliers, the miss and critical rolls, blocking,
 * life steal, area hits and the choice of targets. A test gives units exact stats, queues the
 * random draws with the fixture, makes one or two calls to BattleUtils and reads health, texts,
 * colours and signals. The count of draws left over shows whether a roll was made at all, so the
 * number queued matters as much as the values. Spells, worn equipment and the wave count come from
 * the battle mode and data, and must be in place before the hit.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/heroes/CharacterEquipment.h"
#include "battle/units/BattleUtils.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/equipment/SOEquipmentItemData.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/spells/SOSpells.h"
#include "engine/core/GameObject.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BattleUtils;
using ropefall::CharacterStatType;
using Stat = ropefall::CharacterStatType;
using ropefall::EquipmentSetType;

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};
// Colours are compared as a whole, so this one is written as byte fractions: 235 / 255 is about
// 0.922.
constexpr eng::Color kYellow{1, 235.f / 255.f, 4.f / 255.f, 1};

class DamageRules : public ::testing::Test {
 protected:
  // A spell set holding one spell of `type`, unlocked.
  void UnlockSpell(ropefall::SpellType type) {
    auto spell = std::make_shared<ropefall::SOBaseSpellItem>();
    spell->spellType = type;
    // The level-up is what unlocks the spell; a new item does not count as owned.
    spell->LevelUp();
    spells = std::make_shared<ropefall::SOSpells>();
    spells->spellItems.push_back(test::RefTo(spell));
    // The mode takes a raw pointer, so the fixture member has to own the spell set while the test
    // runs.
    f.mode->spells = spells.get();
    keep.push_back(spell);
  }
  // Five worn items of the Overlord set.
  void WearOverlordSet() {
    auto* equipment = f.data.Add(std::make_shared<ropefall::SOEquipmentData>());
    using Slot = ropefall::EquipmentType;
    // One item for each of five different slots, since each slot wears its own piece.
    for (Slot slot : {Slot::Weapon, Slot::Gloves, Slot::Ring, Slot::Helmet, Slot::Boot}) {
      auto config = std::make_shared<ropefall::SOEquipmentItemData>();
      config->equipmentType = slot;
      config->equipmentSetType = EquipmentSetType::Overlord;
      // The rarity has to be the same as in the model added below, so that the worn item finds its
      // main stat entry.
      config->mainStatEquips = {{ropefall::RarityType::UnCommon, {}}};
      equipment->equipmentItems.push_back(test::RefTo(config));
      equipment->PlayerEquipmentInfo().AddEquipment(ropefall::EquipmentModel(
          0, slot, EquipmentSetType::Overlord, ropefall::RarityType::UnCommon));
      // Equipping goes by id, and the id is read from the last item owned, so this must directly
      // follow AddEquipment.
      equipment->Equip(equipment->PlayerEquipmentInfo().equipmentsHad.back().id);
    }
    // Confirms that five pieces complete the set, so that a failing damage row is not blamed on
    // the wrong rule. A failed assertion returns from this helper only.
    ASSERT_TRUE(equipment->IsEnoughSet(EquipmentSetType::Overlord));
  }
  // The hero carries equipment (the final-wave rules need it), with `boss` as its
  // condition-bound boss damage.
  void GiveEquipment(test::TestHero* hero, const ropefall::StatEquipWithValue* boss = nullptr) {
    auto* equipment = hero->GetGameObject()->AddComponent<ropefall::CharacterEquipment>();
    equipment->atkBossWhenHp = boss;
    hero->characterEquipment = equipment;
  }

  test::BattleFixture f;
  std::shared_ptr<ropefall::SOSpells> spells;
  std::vector<std::shared_ptr<ropefall::SOBaseSpellItem>> keep;
};

// --- the multipliers, with no roll succeeding ----------------------------------------------------

struct ChainCase {
  // One row of the damage table. The four flags switch on one condition each, so a row can show a
  // bonus with its condition met and again with it missing.
  const char* name;
  float atk, hp, maxHp, def;
  bool lowHealthSpell, finalWave, equipment, overlord;
  float atkBoss;    // the main hero's initial AtkBoss
  float condBonus;  // atkBossWhenHp's value, its condition met (0: none)
  float critDmg;    // with a critical hit (0: none)
  float wantDamage;
};

class DamageChain : public DamageRules, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(DamageChain, MultipliesInOrderThenAppliesDefence) {
  const ChainCase& c = GetParam();
  auto* hero = f.AddHero({{Stat::Atk, c.atk},
                          {Stat::Hp, c.maxHp},
                          {Stat::AtkBoss, c.atkBoss},
                          {Stat::CritChance, c.critDmg > 0 ? 1.f : 0.f},
                          {Stat::CritDmg, c.critDmg}});
  // Written after the hero is made, because a new unit starts at its full maximum.
  hero->characterStats[Stat::Hp].currentValue = c.hp;
  auto* enemy = f.AddEnemy({{Stat::Hp, 10000}, {Stat::Def, c.def}});
  if (c.lowHealthSpell) UnlockSpell(ropefall::SpellType::DoubleDmgWhenHp50);
  if (c.overlord) WearOverlordSet();
  ropefall::StatEquipWithValue condition{ropefall::EquipStatType::AtkBossWhenHp, c.condBonus};
  if (c.equipment) GiveEquipment(hero, c.condBonus > 0 ? &condition : nullptr);
  // With one wave in total the wave being fought is the last; with two it is not.
  f.mode->totalWave = c.finalWave ? 1 : 2;
  // The first draw is for the miss, the second for the critical. 0.5 fails against a chance of 0
  // and succeeds against 1.
  f.Draws({0.5f, 0.5f});  // no miss; a critical only where the chance is 1

  BattleUtils::MakeDamageWithPercent(hero, enemy, 1);

  // Damage is read as the health lost from 10000, a pool no row empties. Floats near 10000 are
  // about 0.001 apart, hence the tolerance.
  EXPECT_NEAR(10000 - enemy->characterStats[Stat::Hp].currentValue, c.wantDamage, 0.01f);
  EXPECT_EQ(f.TextColors(), (std::vector<eng::Color>{c.critDmg > 0 ? kRed : kWhite}));
}

// The bonuses multiply and do not add up: 100 x 1.5 x 1.2 is 180, where adding would give 170.
// Both health limits are strict: 50 of 100 is not low and 80 of 100 is not above 80 percent, while
// 40 and 81 qualify. The last row runs 100 x 1.5 x 1.2 x 1.2 x 1.5 = 324, which a defence of 500
// halves to 162.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageChain,
    ::testing::Values(
        ChainCase{"Plain", 100, 100, 100, 0, false, false, false, false, 0, 0, 0, 100},
        ChainCase{"DefenceOf500Halves", 100, 100, 100, 500, false, false, false, false, 0, 0, 0,
                  50},
        ChainCase{"LowHealthDoubles", 100, 40, 100, 0, true, false, false, false, 0, 0, 0, 200},
        ChainCase{"HalfHealthIsNotLow", 100, 50, 100, 0, true, false, false, false, 0, 0, 0, 100},
        ChainCase{"LowHealthNeedsTheSpell", 100, 40, 100, 0, false, false, false, false, 0, 0, 0,
                  100},
        ChainCase{"FinalWaveBoss", 100, 100, 100, 0, false, true, true, false, 0.5f, 0, 0, 150},
        ChainCase{"BossBonusOnlyInTheFinalWave", 100, 100, 100, 0, false, false, true, false, 0.5f,
                  0, 0, 100},
        ChainCase{"BossBonusNeedsEquipment", 100, 100, 100, 0, false, true, false, false, 0.5f, 0,
                  0, 100},
        ChainCase{"ConditionalBossBonus", 100, 100, 100, 0, false, true, true, false, 0.5f, 0.2f, 0,
                  180},
        ChainCase{"OverlordAbove80Percent", 100, 81, 100, 0, false, false, false, true, 0, 0, 0,
                  120},
        ChainCase{"OverlordNotAtExactly80Percent", 100, 80, 100, 0, false, false, false, true, 0, 0,
                  0, 100},
        ChainCase{"Critical", 100, 100, 100, 0, false, false, false, false, 0, 0, 0.5f, 150},
        ChainCase{"EveryBonusThenDefence", 100, 100, 100, 500, false, true, true, true, 0.5f, 0.2f,
                  0.5f, 100 * 1.5f * 1.2f * 1.2f * 1.5f / 2}),
    test::RowName());

// --- the rolls
// -------------------------------------------------------------------------------------

struct RollCase {
  // The draws are listed in the order they are used, and a row lists exactly as many as the hit
  // should take.
  const char* name;
  float missChance, critChance;
  std::vector<float> draws;
  float wantDamage;
  const char* wantText;
  eng::Color wantColor;
};

class DamageRolls : public DamageRules, public ::testing::WithParamInterface<RollCase> {};

TEST_P(DamageRolls, MissThenCriticalEachDrawOnce) {
  const RollCase& c = GetParam();
  // A critical damage of 1 adds the whole hit once more: 1234 x (1 + 1) = 2468.
  auto* hero = f.AddHero(
      {{Stat::Atk, 1234}, {Stat::Hp, 100}, {Stat::CritChance, c.critChance}, {Stat::CritDmg, 1}});
  auto* enemy = f.AddEnemy({{Stat::Hp, 10000}, {Stat::MissAttack, c.missChance}});
  f.Draws(c.draws);
  BattleUtils::MakeDamageWithPercent(hero, enemy, 1);
  EXPECT_FLOAT_EQ(10000 - enemy->characterStats[Stat::Hp].currentValue, c.wantDamage);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{c.wantText}));
  EXPECT_EQ(f.TextColors(), (std::vector<eng::Color>{c.wantColor}));
  // Nothing may be left over. In the miss row a single draw is queued, so a miss must end the hit
  // before the critical roll.
  EXPECT_EQ(f.DrawsLeft(), 0);
}

// A roll succeeds only when the draw is below the chance. 0.3 against 0.5 misses, but 0.3 against
// 0.3 and 1 against 1 both fail. In the critical row 0.9 is no miss at chance 0, and 0.2 is below
// 0.5. Texts are rounded to one decimal: 1234 shows as 1.2K and 2468 as 2.5K.
INSTANTIATE_TEST_SUITE_P(
    Table, DamageRolls,
    ::testing::Values(
        RollCase{"Hit", 0, 0, {0.5f, 0.5f}, 1234, "-1.2K", kWhite},
        RollCase{"MissShowsMissInYellow", 0.5f, 0, {0.3f}, 0, "Miss", kYellow},
        RollCase{"ACertainMissFailsOnlyAtOne", 1, 0, {1, 0.5f}, 1234, "-1.2K", kWhite},
        RollCase{"CriticalInRed", 0, 0.5f, {0.9f, 0.2f}, 2468, "-2.5K", kRed},
        RollCase{"DrawAtTheChanceFails", 0.3f, 0.3f, {0.3f, 0.3f}, 1234, "-1.2K", kWhite}),
    test::RowName());

// --- single rules
// ---------------------------------------------------------------------------------

TEST_F(DamageRules, ABlockedHitIsStoredUnrolledAndShowsNothingEvenWhenItWouldKill) {
  auto* hero = f.AddHero({{Stat::Atk, 500}, {Stat::Hp, 100}});
  auto* enemy = f.AddEnemy({{Stat::Atk, 80}, {Stat::Hp, 100}});
  hero->isBlocking = true;
  f.Draws({0, 0, 0});
  // 80 x 2 = 160 is more than the hero's 100 health, so the blow would kill if it were not stored.
  BattleUtils::MakeDamageWithPercent(enemy, hero, 2);
  EXPECT_FLOAT_EQ(hero->blockStored, 160);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 100);
  EXPECT_TRUE(f.Texts().empty());
  EXPECT_EQ(f.DrawsLeft(), 3) << "no roll";
  // A fixed-strength hit is blocked as well and adds to the store: 0.5 x 40 = 20 on top of 160.
  BattleUtils::MakeDamageWithDamage(enemy, hero, 0.5f, 40);
  EXPECT_FLOAT_EQ(hero->blockStored, 180);
}

TEST_F(DamageRules, LifeStealHealsTheCeilingAndShowsTheFloorInGreen) {
  auto* hero = f.AddHero({{Stat::Atk, 95}, {Stat::Hp, 100}, {Stat::LifeSteal, 0.1f}});
  hero->characterStats[Stat::Hp].currentValue = 50;
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}});
  test::Heard<ropefall::QuestValue> healed(ropefall::GameSignal::Quest().OnHealHp);
  f.Draws({0.5f, 0.5f});
  // Life steal takes 0.1 of 95, which is 9.5. The hero gains 10, going from 50 to 60, and the
  // quest signal carries 10, but the text shows 9.
  BattleUtils::MakeDamageWithPercent(hero, enemy, 1);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 60);
  ASSERT_EQ(healed.Count(), 1u);
  EXPECT_EQ(std::get<float>(std::get<0>(healed.calls[0])), 10);
  // The healing text comes before the damage text, so the order of the two steps shows here.
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"+9", "-95"}));
  EXPECT_EQ(f.TextColors(), (std::vector<eng::Color>{kGreen, kWhite}));
}

TEST_F(DamageRules, OnlyTheHeroSideReportsItsDamageToTheQuests) {
  auto* hero = f.AddHero({{Stat::Atk, 30.7f}, {Stat::Hp, 100}});
  auto* enemy = f.AddEnemy({{Stat::Atk, 20}, {Stat::Hp, 100}});
  test::Heard<ropefall::QuestValue> dealt(ropefall::GameSignal::Quest().OnDealDamage);
  test::Heard<int> stages(ropefall::GameSignal::Battle().OnUpdateStageBattle);
  f.mode->stage = 2;
  // Two draws for each of the two hits.
  f.Draws({0.5f, 0.5f, 0.5f, 0.5f});
  BattleUtils::MakeDamageWithPercent(hero, enemy, 1);
  BattleUtils::MakeDamageWithPercent(enemy, hero, 1);
  ASSERT_EQ(dealt.Count(), 1u);
  // The quests get a whole number with the fraction cut off: 30.7 becomes 30.
  EXPECT_EQ(std::get<int>(std::get<0>(dealt.calls[0])), 30);
  EXPECT_EQ(stages.calls, (std::vector<std::tuple<int>>{{2}})) << "an enemy's hit reports no stage";
}

TEST_F(DamageRules, DamageBelowOneLowersHealthAndShowsMinusZero) {
  auto* hero = f.AddHero({{Stat::Atk, 0.6f}, {Stat::Hp, 100}});
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  f.Draws({0.5f, 0.5f});
  // Health falls by the exact 0.6, while the text shows only the whole part, which is 0.
  BattleUtils::MakeDamageWithPercent(hero, enemy, 1);
  EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue, 99.4f);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"-0"}));
}

TEST_F(DamageRules, AStatusTickIgnoresDefenceMissAndLifeSteal) {
  // Life steal, defence and miss chance are set high enough that any one of them would change the
  // result. The tick should take just 30 x 0.5 = 15.
  auto* hero = f.AddHero({{Stat::Atk, 50}, {Stat::Hp, 100}, {Stat::LifeSteal, 1}});
  hero->characterStats[Stat::Hp].currentValue = 10;
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}, {Stat::Def, 500}, {Stat::MissAttack, 1}});
  // A draw of 0 would be a miss at chance 1, so it must stay in the queue.
  f.Draws({0});
  BattleUtils::MakeDamageBySideVfx(enemy, 30, 0.5f);
  EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue, 85);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 10);
  EXPECT_EQ(f.DrawsLeft(), 1);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"-15"}));
}

TEST_F(DamageRules, AFixedStrengthHitHasNoCriticalAndIgnoresAttack) {
  // An attack of 1000 and a critical chance of 2 would both show at once if they were used.
  // Defence still applies: 80 halved is 40, which leaves 960.
  auto* hero = f.AddHero({{Stat::Atk, 1000}, {Stat::Hp, 100}, {Stat::CritChance, 2}});
  auto* enemy = f.AddEnemy({{Stat::Hp, 1000}, {Stat::Def, 500}});
  f.Draws({0.5f});
  BattleUtils::MakeDamageWithDamage(hero, enemy, 1, 80);
  EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue, 960);
  EXPECT_EQ(f.DrawsLeft(), 0) << "the miss roll only";
  EXPECT_EQ(f.TextColors(), (std::vector<eng::Color>{kWhite}));
}

TEST_F(DamageRules, ADeadVictimTakesNothingAndDrawsNothing) {
  auto* hero = f.AddHero({{Stat::Atk, 10}, {Stat::Hp, 100}});
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  enemy->characterStats[Stat::Hp].currentValue = 0;
  // The draw must still be there afterwards, which shows that the victim's death is checked before
  // any roll.
  f.Draws({0.5f});
  BattleUtils::MakeDamageWithPercent(hero, enemy, 1);
  EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue, 0);
  EXPECT_EQ(f.DrawsLeft(), 1);
}

TEST_F(DamageRules, AnAreaHitStrikesTheOthersFirstAndTheMainTargetOnceAndLast) {
  auto* hero = f.AddHero({{Stat::Atk, 100}, {Stat::Hp, 100}});
  auto* a = f.AddEnemy({{Stat::Hp, 1000}});
  auto* main = f.AddEnemy({{Stat::Hp, 1000}});
  auto* b = f.AddEnemy({{Stat::Hp, 1000}});
  // Three victims with two rolls each.
  f.Draws({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
  // The main target stands in the middle of the list, so its place last in the texts cannot come
  // from the list order. It takes 100 x 1 and not the 25 of the others as well, so it ends at 900
  // and not 875.
  BattleUtils::MakeAoeDamage(hero, {a, main, b}, main, 1, 0.25f);
  EXPECT_FLOAT_EQ(a->characterStats[Stat::Hp].currentValue, 975);
  EXPECT_FLOAT_EQ(b->characterStats[Stat::Hp].currentValue, 975);
  EXPECT_FLOAT_EQ(main->characterStats[Stat::Hp].currentValue, 900);
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"-25", "-25", "-100"}));
}

// --- targets
// ----------------------------------------------------------------------------------------

TEST_F(DamageRules, HeroesAimAtTheNearestLivingEnemyAndEnemiesAtTheNewestLivingHero) {
  auto* hero = f.AddHero({{Stat::Hp, 100}}, {0, 0, 0});
  auto* ally = f.AddHero({{Stat::Hp, 100}}, {-1, 0, 0});
  auto* far = f.AddEnemy({{Stat::Hp, 100}}, {3, 0, 0});
  auto* tieFirst = f.AddEnemy({{Stat::Hp, 100}}, {0, 2, 0});
  auto* tieSecond = f.AddEnemy({{Stat::Hp, 100}}, {0, -2, 5});  // depth does not count
  // Both ties lie 2 away in x and y, against 3 for the far one. The enemy added first wins the
  // tie.
  EXPECT_EQ(BattleUtils::TargetAbleForHero(hero->GetTransform()), tieFirst);
  EXPECT_EQ(BattleUtils::LstByDistance(hero->GetTransform()),
            (std::vector<ropefall::BaseCharacter*>{tieFirst, tieSecond, far}));
  tieFirst->characterStats[Stat::Hp].currentValue = 0;
  EXPECT_EQ(BattleUtils::TargetAbleForHero(hero->GetTransform()), tieSecond);
  // This list keeps the order in which the enemies were added, so the far one leads; the dead one
  // is left out.
  EXPECT_EQ(BattleUtils::LstTargetAbleForHero(),
            (std::vector<ropefall::BaseCharacter*>{far, tieSecond}));

  // The ally was added after the hero, which makes it the newest. Once it falls the choice goes
  // back to the hero.
  EXPECT_EQ(BattleUtils::TargetAbleForEnemy(), ally);
  ally->characterStats[Stat::Hp].currentValue = 0;
  EXPECT_EQ(BattleUtils::TargetAbleForEnemy(), hero);
  // Health below 0 counts as dead too, and with no hero alive the answer is null.
  hero->characterStats[Stat::Hp].currentValue = -1;
  EXPECT_EQ(BattleUtils::TargetAbleForEnemy(), nullptr);
  // With the first tie already dead, this leaves no living enemy, so the hero side gets null as
  // well.
  for (auto* enemy : {far, tieSecond}) enemy->characterStats[Stat::Hp].currentValue = 0;
  EXPECT_EQ(BattleUtils::TargetAbleForHero(hero->GetTransform()), nullptr);
}

}  // namespace
