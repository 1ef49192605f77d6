/*
 * Checks what a single spell does: its price, its level cap, when it may be bought and what using
 * it changes. A test builds a spell with Make, sets up the fake battle around it and calls
 * UseSpell, which raises the level, sends signals and changes the battle's stats or hero. The
 * results are then read from the fake battle, the listeners or the saved campaign progress. Later
 * tests undo these effects through ResetLevelByWave and ResetLevel. The last ones cover the
 * description text and the checks made when content is loaded.
 */
#include "data/spells/SOBaseSpellItem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::BattleModeType;
using ropefall::CharacterStatType;
using ropefall::RarityType;
using ropefall::SOBaseSpellItem;
using ropefall::SpellType;
using Stat = CharacterStatType;

// Builds a spell without a catalogue and fills the fields most tests need. The value defaults to
// 0, so a spell made without one adds nothing to a stat, and the cap of 3 leaves room for repeated
// use.
template <class T = SOBaseSpellItem>
std::shared_ptr<T> Make(SpellType type, float value = 0, int maxLevel = 3) {
  auto spell = std::make_shared<T>();
  spell->spellType = type;
  spell->valueAdd = value;
  spell->maxLevel = maxLevel;
  spell->spellName = eng::EnumName(type);
  return spell;
}

class Spells : public ::testing::Test {
 protected:
  // Reads the value that buffs change; the base value of the same stat is read directly where a
  // test needs it.
  float Live(Stat stat) { return battle.stats[stat].currentValue; }
  test::Harness h;
  test::FakeBattle battle;
};

struct PriceCase {
  const char* name;
  bool byLevel;
  std::vector<int> prices;
  int uses;
  int want;
};
class SpellPrice : public Spells, public ::testing::WithParamInterface<PriceCase> {};

// By level, the price is the list entry at the current level: 10 before the first use and 20 after
// one. After three uses the level equals the cap and there is no fourth entry, so the last price,
// 30, holds. With an empty list, or with the flag off, the fixed 55 applies.
TEST_P(SpellPrice, IsFixedOrByLevelWithTheLastOnceMaxed) {
  const PriceCase& c = GetParam();
  auto spell = Make(SpellType::Attack1, 0, 3);
  spell->priceBall = 55;
  spell->isUsePriceByLevel = c.byLevel;
  spell->priceBalls = c.prices;
  for (int i = 0; i < c.uses; ++i) spell->UseSpell();
  EXPECT_EQ(spell->PriceBall(), c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, SpellPrice,
                         ::testing::Values(PriceCase{"Fixed", false, {1, 2, 3}, 2, 55},
                                           PriceCase{"FirstLevel", true, {10, 20, 30}, 0, 10},
                                           PriceCase{"SecondLevel", true, {10, 20, 30}, 1, 20},
                                           PriceCase{"AtTheCap", true, {10, 20, 30}, 3, 30},
                                           PriceCase{"PastTheCap", true, {10, 20, 30}, 5, 30},
                                           PriceCase{"NoPricesUsesTheFixedOne", true, {}, 0, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

// A capped spell used four times stays at level 2. An unlimited one also stops counting, at level
// 1, but never reports itself as maxed and keeps working: three heals of 10 lift 10 health to 40.
TEST_F(Spells, TheLevelStopsAtTheCapUnlessUnlimited) {
  auto capped = Make(SpellType::Attack1, 0, 2);
  for (int i = 0; i < 4; ++i) capped->UseSpell();
  EXPECT_EQ(capped->CurrentLevel(), 2);
  EXPECT_TRUE(capped->IsMax());
  auto unlimited = Make<ropefall::SOSpellItemHealth>(SpellType::HealthBy1, 0.1f, 1);
  unlimited->isBuffUnLimit = true;
  battle.SetStats({{Stat::Hp, 100}});
  battle.stats[Stat::Hp].currentValue = 10;
  for (int i = 0; i < 3; ++i) unlimited->UseSpell();
  EXPECT_FALSE(unlimited->IsMax());
  EXPECT_EQ(unlimited->CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(Live(Stat::Hp), 40);  // every purchase still heals
}

// The spell is given as a function so that it is made inside the test, when the fixture exists,
// rather than while the table is being built.
struct GateCase {
  const char* name;
  std::shared_ptr<SOBaseSpellItem> (*spell)();
  void (*setup)(test::FakeBattle&);
  bool want;
};
class PurchaseGates : public Spells, public ::testing::WithParamInterface<GateCase> {};

TEST_P(PurchaseGates, DecideWhetherASpellIsOffered) {
  const GateCase& c = GetParam();
  // The battle must be prepared first, since the answer depends on its state at the moment of
  // asking.
  c.setup(battle);
  EXPECT_EQ(c.spell()->CanPurchaseSpell(), c.want);
}

// Returns the base pointer type so that the lambdas in the tables have exactly the signature their
// function pointer fields require; a function returning a derived pointer would not convert.
template <class T>
std::shared_ptr<SOBaseSpellItem> Of(SpellType type) {
  return Make<T>(type);
}
void Nothing(test::FakeBattle&) {}
void FinalWave(test::FakeBattle& b) { b.finalWave = true; }
// Sets a maximum of 100 and lowers the current value alone, which gives the wanted fraction.
void HpAt(test::FakeBattle& b, float fraction) {
  b.SetStats({{Stat::Hp, 100}});
  b.stats[Stat::Hp].currentValue = 100 * fraction;
}
void DefAt(test::FakeBattle& b, float def) { b.SetStats({{Stat::Def, def}}); }
using Base = SOBaseSpellItem;
using Health = ropefall::SOSpellItemHealth;
using StatSpell = ropefall::SOSpellItemStat;
using H1 = ropefall::SoBaseSpellHero1;
using H3 = ropefall::SoBaseSpellHero3;
using H4 = ropefall::SoBaseSpellHero4;
using H5 = ropefall::SoBaseSpellHero5;
using H6 = ropefall::SoBaseSpellHero6;

// Rows mostly come in pairs on either side of a limit. Progress closes the after-kill spell from
// 0.75 on. Maximum health needs more than half health. The two armour spells divide at 10: the
// first needs more than that, the second takes 10 and below. A third flame may be bought with two
// present, but not a fourth. HealthClassSkipsTheBallGate shows that the health class does not
// apply the final-wave rule to a ball spell type.
INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseGates,
    ::testing::Values(
        GateCase{"BonusBallBeforeTheFinalWave", [] { return Of<Base>(SpellType::BonusBall); }, Nothing, true},
        GateCase{"BonusBallInTheFinalWave", [] { return Of<Base>(SpellType::BonusBall); }, FinalWave, false},
        GateCase{"MoreBallInTheFinalWave", [] { return Of<Base>(SpellType::MoreBall); }, FinalWave, false},
        GateCase{"AfterKillBelowThreeQuarters", [] { return Of<Base>(SpellType::AfterKillEnemyAttackOneMore); },
                 [](test::FakeBattle& b) { b.progress = 0.74f; }, true},
        GateCase{"AfterKillAtThreeQuarters", [] { return Of<Base>(SpellType::AfterKillEnemyAttackOneMore); },
                 [](test::FakeBattle& b) { b.progress = 0.75f; }, false},
        GateCase{"MaxHealthAboveHalf", [] { return Of<Health>(SpellType::MaxHealth1); },
                 [](test::FakeBattle& b) { HpAt(b, 0.51f); }, true},
        GateCase{"MaxHealthAtHalf", [] { return Of<Health>(SpellType::MaxHealth1); },
                 [](test::FakeBattle& b) { HpAt(b, 0.5f); }, false},
        GateCase{"HealAtFullHealth", [] { return Of<Health>(SpellType::HealthBy1); },
                 [](test::FakeBattle& b) { HpAt(b, 1); }, false},
        GateCase{"HealBelowFourFifths", [] { return Of<Health>(SpellType::HealthBy1); },
                 [](test::FakeBattle& b) { HpAt(b, 0.79f); }, true},
        GateCase{"HealthClassSkipsTheBallGate", [] { return Of<Health>(SpellType::BonusBall); }, FinalWave, true},
        GateCase{"Armor1AboveTen", [] { return Of<StatSpell>(SpellType::Amor1); },
                 [](test::FakeBattle& b) { DefAt(b, 10.5f); }, true},
        GateCase{"Armor1AtTen", [] { return Of<StatSpell>(SpellType::Amor1); },
                 [](test::FakeBattle& b) { DefAt(b, 10); }, false},
        GateCase{"Armor2AtTen", [] { return Of<StatSpell>(SpellType::Amor2); },
                 [](test::FakeBattle& b) { DefAt(b, 10); }, true},
        GateCase{"Armor2AboveTen", [] { return Of<StatSpell>(SpellType::Amor2); },
                 [](test::FakeBattle& b) { DefAt(b, 11); }, false},
        GateCase{"RicochetLate", [] { return Of<H1>(SpellType::RicochetBounce); },
                 [](test::FakeBattle& b) { b.progress = 0.8f; }, false},
        GateCase{"GhostInTheFinalWave", [] { return Of<H1>(SpellType::SummonGhost); }, FinalWave, false},
        GateCase{"ExtraBearWithoutAHero", [] { return Of<H3>(SpellType::ExtraBear); },
                 [](test::FakeBattle& b) { b.hasHero = false; }, true},
        GateCase{"ExtraBearForAnotherHero", [] { return Of<H3>(SpellType::ExtraBear); }, Nothing, true},
        GateCase{"ExtraBearAtTheMaximum", [] { return Of<H3>(SpellType::ExtraBear); },
                 [](test::FakeBattle& b) {
                   // The limit of three bears counts for Hero3. The two rows above show that with
                   // no hero, or with a different one, the spell stays open.
                   b.hero.kind = test::FakeHero::Kind::Hero3;
                   b.hero.bears = 3;
                 },
                 false},
        GateCase{"MadBearWithoutBears", [] { return Of<H3>(SpellType::MadBear); },
                 [](test::FakeBattle& b) { b.hero.kind = test::FakeHero::Kind::Hero3; }, false},
        GateCase{"MadBearWithABear", [] { return Of<H3>(SpellType::MadBear); },
                 [](test::FakeBattle& b) {
                   // One bear is enough to open the spell, where the row before it had the same
                   // hero with none.
                   b.hero.kind = test::FakeHero::Kind::Hero3;
                   b.hero.bears = 1;
                 },
                 true},
        GateCase{"ThirdFlame", [] { return Of<H4>(SpellType::FlameAmount); },
                 [](test::FakeBattle& b) { b.SetStats({{Stat::FlameAmount, 2}}); }, true},
        GateCase{"FourthFlame", [] { return Of<H4>(SpellType::FlameAmount); },
                 [](test::FakeBattle& b) { b.SetStats({{Stat::FlameAmount, 3}}); }, false},
        GateCase{"MissileBurnWithoutBurning", [] { return Of<H5>(SpellType::BurnDamageMissile); }, Nothing, false},
        GateCase{"MissileBurnWhenBurning", [] { return Of<H5>(SpellType::BurnDamageMissile); },
                 [](test::FakeBattle& b) { b.SetStats({{Stat::BurnMissile, 1}}); }, true},
        GateCase{"MergeBeforeTheLimit", [] { return Of<H6>(SpellType::MergeBigSeedling); },
                 [](test::FakeBattle& b) { b.hero.kind = test::FakeHero::Kind::Hero6; }, false},
        GateCase{"MergeAtTheLimit", [] { return Of<H6>(SpellType::MergeBigSeedling); },
                 [](test::FakeBattle& b) {
                   // Merging opens when the seedlings are full; the same hero with room left is
                   // refused in the row above.
                   b.hero.kind = test::FakeHero::Kind::Hero6;
                   b.hero.seedlingsFull = true;
                 },
                 true},
        GateCase{"PoisonWithoutUpgrade", [] { return Of<H6>(SpellType::PosionDamage); }, Nothing, false},
        GateCase{"WrongMode",
                 [] {
                   // Attack1 has no further condition set here, so the refusal comes from the mode
                   // alone.
                   auto spell = Of<Base>(SpellType::Attack1);
                   spell->modeCanPurchase = BattleModeType::BossBattleMode;
                   return spell;
                 },
                 Nothing, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every use has the same trail: two signals, one entry in the battle's list and one level more.
// The amounts add up, so a bonus ball of 1 used twice reads 2.
TEST_F(Spells, EveryUseSignalsRecordsAndLevels) {
  struct Listener {
    std::vector<SpellType> buffs;
    std::vector<SOBaseSpellItem*> used;
    void OnBuff(SpellType t) { buffs.push_back(t); }
    void OnUse(SOBaseSpellItem* s) { used.push_back(s); }
  } listener;
  ropefall::GameSignal::Spell().OnAddStatSpell.AddListener(&listener, &Listener::OnBuff);
  ropefall::GameSignal::Battle().OnUsingSpell.AddListener(&listener, &Listener::OnUse);
  auto balls = Make(SpellType::BonusBall, 1);
  balls->UseSpell();
  balls->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::BonusBall), 2);
  EXPECT_EQ(listener.buffs, (std::vector<SpellType>{SpellType::BonusBall, SpellType::BonusBall}));
  EXPECT_EQ(listener.used.size(), 2u);
  // The same spell stands in the list once per use, not once per spell. Code that walks this list
  // at a wave's or battle's end therefore meets it again, and a repeated reset must do no further
  // harm.
  EXPECT_EQ(battle.owns, (std::vector<SOBaseSpellItem*>{balls.get(), balls.get()}));
  EXPECT_EQ(balls->CurrentLevel(), 2);
  auto more = Make(SpellType::MoreBall, 5);
  more->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::MoreBall), 5);
}

// The percentage is taken from the base of 200 each time, so two uses of 0.1 give 240; building on
// the raised value would give 242. Without the percent flag valueAdd is added as it is, 8 plus 15.
TEST_F(Spells, StatSpellsAddAFractionOfTheBaseOrAFlatAmount) {
  battle.SetStats({{Stat::Atk, 200}, {Stat::Def, 8}});
  auto percent = Make<StatSpell>(SpellType::Attack1, 0.1f);
  percent->workByPercentBase = true;
  percent->characterStatTypeBuff = Stat::Atk;
  percent->UseSpell();
  percent->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::Atk), 240);
  EXPECT_EQ(battle.hero.shieldUpdates, 0);
  auto armor = Make<StatSpell>(SpellType::Amor2, 15);
  armor->characterStatTypeBuff = Stat::Def;
  armor->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::Def), 23);
  // A change of Def refreshes the hero's shield, while the attack buffs above left it untouched.
  EXPECT_EQ(battle.hero.shieldUpdates, 1);
}

// Raising the maximum by half takes 100 to 150 and keeps the fraction of 0.4, so 40 becomes 60. A
// heal of half the new maximum adds 75, giving 135. The next has room for 15 and stops at 150.
TEST_F(Spells, HealingNeverPassesTheMaximumAndMaxHealthKeepsTheFraction) {
  struct Healed {
    std::vector<float> amounts;
    void On(ropefall::QuestValue v) { amounts.push_back(std::get<float>(v)); }
  } healed;
  ropefall::GameSignal::Quest().OnHealHp.AddListener(&healed, &Healed::On);
  HpAt(battle, 0.4f);
  auto bigger = Make<Health>(SpellType::MaxHealth1, 0.5f);
  bigger->isMaxHealth = true;
  bigger->UseSpell();
  EXPECT_FLOAT_EQ(battle.stats[Stat::Hp].initValue, 150);
  EXPECT_FLOAT_EQ(Live(Stat::Hp), 60);
  auto heal = Make<Health>(SpellType::HealthBy1, 0.5f);
  heal->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::Hp), 135);
  heal->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::Hp), 150);
  // The signal carries what was really gained, so the last entry is 15 and not 75. Raising the
  // maximum counts as a heal of 20.
  EXPECT_EQ(healed.amounts, (std::vector<float>{20, 75, 15}));
  EXPECT_EQ(battle.hero.healthBarUpdates, 3);
}

// With a maximum of 0 the fraction would be 0 divided by 0, which is not a number and would spread
// through later sums. The comparison with 0 would fail on it.
TEST_F(Spells, MaxHealthOnAnEmptyStatStaysANumber) {
  ropefall::BaseStat hp{Stat::Hp, 0, 0};
  auto bigger = Make<Health>(SpellType::MaxHealth2, 0.5f);
  bigger->isMaxHealth = true;
  bigger->ApplyHealthIncrease(hp);
  EXPECT_FLOAT_EQ(hp.currentValue, 0);
}

struct HeroStatCase {
  const char* name;
  std::shared_ptr<SOBaseSpellItem> (*spell)();
  Stat stat;
};
class HeroSpellStats : public Spells, public ::testing::WithParamInterface<HeroStatCase> {};

// Two uses of 0.25 add up to 0.5 in the stat of the table row, starting from zero. The value is
// exact in binary, so rounding plays no part.
TEST_P(HeroSpellStats, RaiseTheStatOfTheSameName) {
  auto spell = GetParam().spell();
  spell->valueAdd = 0.25f;
  spell->UseSpell();
  spell->UseSpell();
  EXPECT_FLOAT_EQ(Live(GetParam().stat), 0.5f);
}

// Each row ties a spell type to the stat it must raise and to the class that handles it. A type
// sent to the wrong stat would leave the expected one at zero.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroSpellStats,
    ::testing::Values(
        HeroStatCase{"AttackTwice", [] { return Of<H1>(SpellType::ChanceToAttackTwice); },
                     Stat::AttackTwice},
        HeroStatCase{"Hero1LifeSteal", [] { return Of<H1>(SpellType::LifeSteal); },
                     Stat::LifeSteal},
        HeroStatCase{"Ghost", [] { return Of<H1>(SpellType::SummonGhost); }, Stat::SummonGhost},
        HeroStatCase{"Strikes",
                     [] { return Of<ropefall::SoBaseSpellHero2>(SpellType::AttackAmount); },
                     Stat::AttackAmount},
        HeroStatCase{"Counter",
                     [] { return Of<ropefall::SoBaseSpellHero2>(SpellType::UpgradeCounterAttack); },
                     Stat::UpgradeCounterAttack},
        HeroStatCase{"Bleed", [] { return Of<H3>(SpellType::BearBleed); }, Stat::BearBleed},
        HeroStatCase{"Burn", [] { return Of<H4>(SpellType::BurnDamage); }, Stat::BurnDamage},
        HeroStatCase{"Hero5Projectiles", [] { return Of<H5>(SpellType::FireBonusProjectile); },
                     Stat::FireBonusProjectile},
        HeroStatCase{"Revive", [] { return Of<H5>(SpellType::ExtraRevive); }, Stat::ExtraRevive},
        HeroStatCase{"Seedling", [] { return Of<H6>(SpellType::UpgradeSeedling); },
                     Stat::UpgradeSeedling}),
    [](const auto& info) { return std::string(info.param.name); });

// MadBear writes its value instead of adding it, so a second use leaves 0.5 where the other hero
// spells would reach 1.
TEST_F(Spells, MadBearIsSetNotAddedAndExtraBearSummons) {
  auto mad = Make<H3>(SpellType::MadBear, 0.5f);
  mad->UseSpell();
  mad->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::MadBear), 0.5f);
  auto extra = Make<H3>(SpellType::ExtraBear);
  extra->priceBall = 200;
  battle.hero.kind = test::FakeHero::Kind::Hero3;
  battle.hero.bears = 2;
  // With two bears present the price is three times priceBall, 600. This rule comes before the
  // price list for Hero3; with a plain hero the list applies and the price is 1.
  EXPECT_EQ(extra->GetPrice(), 600);
  extra->isUsePriceByLevel = true;  // whatever the flag says
  extra->priceBalls = {1};
  EXPECT_EQ(extra->GetPrice(), 600);
  battle.hero.kind = test::FakeHero::Kind::Plain;
  EXPECT_EQ(extra->GetPrice(), 1);
  extra->UseSpell();
  EXPECT_EQ(battle.hero.summons, 1);
  auto merge = Make<H6>(SpellType::MergeBigSeedling);
  merge->UseSpell();
  // MadBear was used twice and the other two spells once, which makes four entries; the merge is
  // recorded like the rest.
  EXPECT_EQ(battle.owns.size(), 4u);
}

// The spell has to have been used before a wave's end sends the archer away. After that each
// wave's end does so again, since the level stays at 1 and nothing marks the archer as gone.
TEST_F(Spells, TheTwinArcherLeavesAtEveryWaveEndOfTheBattle) {
  auto twin = Make<H1>(SpellType::BonusMultiplayerFor1Wave);
  twin->ResetLevelByWave();
  EXPECT_EQ(battle.supportDespawns, 0);
  twin->UseSpell();
  EXPECT_EQ(battle.supportSpawns, 1);
  twin->ResetLevelByWave();
  twin->ResetLevelByWave();  // the harmless repeat of later waves
  EXPECT_EQ(battle.supportDespawns, 2);
  EXPECT_EQ(twin->CurrentLevel(), 1);  // the level stays
}

// 2.0 of a base of 100 adds 200, giving 300. The wave's end takes the 200 back and returns the
// level to 0, so the spell can be bought again despite its cap of 1. A second wave's end finds
// nothing left to take.
TEST_F(Spells, AOneWaveBuffInPercentIsTakenBackAtTheWaveEnd) {
  battle.SetStats({{Stat::Atk, 100}});
  auto cry = Make<ropefall::SOAttackNextWave>(SpellType::Get200AttackNextWave, 2.0f, 1);
  cry->workByPercentBase = true;
  cry->characterStatTypeBuff = Stat::Atk;
  cry->UseSpell();
  EXPECT_FLOAT_EQ(Live(Stat::Atk), 300);
  cry->ResetLevelByWave();
  EXPECT_FLOAT_EQ(Live(Stat::Atk), 100);
  EXPECT_EQ(cry->CurrentLevel(), 0);
  cry->ResetLevelByWave();
  EXPECT_FLOAT_EQ(Live(Stat::Atk), 100);
}

// The flat one took valueAdd back at every wave end for as long as it stood among the battle's
// spells; it takes back only what it added.
TEST_F(Spells, AFlatOneWaveBuffNeverDrainsTheStatBelowItsBase) {
  battle.SetStats({{Stat::Atk, 100}});
  auto cry = Make<ropefall::SOAttackNextWave>(SpellType::Get200AttackNextWave, 50, 1);
  cry->workByPercentBase = false;
  cry->characterStatTypeBuff = Stat::Atk;
  cry->UseSpell();  // bought in wave 1
  EXPECT_FLOAT_EQ(Live(Stat::Atk), 150);
  // The first pass takes the 50 back and the other three must change nothing. Subtracting each
  // time would leave the stat at -50 after the fourth.
  for (int wave = 1; wave <= 4; ++wave) {
    cry->ResetLevelByWave();
    EXPECT_FLOAT_EQ(Live(Stat::Atk), 100) << "after wave " << wave;
  }
  // The amount still to be taken back is kept in the spell and is 0 once returned, which is what
  // makes the repeated calls harmless.
  EXPECT_FLOAT_EQ(cry->AmountBuff(), 0);
  cry->UseSpell();  // bought again later: taken back again once
  cry->ResetLevelByWave();
  EXPECT_FLOAT_EQ(Live(Stat::Atk), 100);
}

// A claim both saves the spell in the campaign progress and uses it, so two claims leave two
// entries in each list. ClaimSpellUsed is the other way in: it uses the spell and raises the level
// without saving an entry.
TEST_F(Spells, AClaimIsRecordedThenUsedAndTheBattlesEndRemovesIt) {
  auto sharpen = Make(SpellType::Attack1, 0.1f);
  sharpen->ClaimSpell();
  sharpen->ClaimSpell();
  ropefall::PlayerCampaignProgressInfo& run = ropefall::PlayerModel::PlayerCampaignProgressInfo();
  EXPECT_EQ(run.lstSpellSaveUsed.size(), 2u);
  EXPECT_EQ(battle.owns.size(), 2u);
  // One reset clears both saved entries of this spell, not just the latest.
  sharpen->ResetLevel();
  EXPECT_TRUE(run.lstSpellSaveUsed.empty());
  EXPECT_EQ(sharpen->CurrentLevel(), 0);
  sharpen->ResetLevel();  // its second entry in the battle's list removes nothing more
  // Create reads the progress back from storage, which shows that the removal was saved and not
  // just made in the live object.
  EXPECT_TRUE(ropefall::PlayerCampaignProgressInfo::Create().lstSpellSaveUsed.empty());
  sharpen->ClaimSpellUsed();
  EXPECT_TRUE(run.lstSpellSaveUsed.empty());
  EXPECT_EQ(sharpen->CurrentLevel(), 1);
}

// With no battle installed there is no health to change or to check, so the use still counts as a
// level and the heal is not refused for lack of a stat.
TEST_F(Spells, WithoutABattleOnlyTheSignalsAndTheLevelHappen) {
  ropefall::BattleFront::Install(nullptr);
  auto heal = Make<Health>(SpellType::HealthBy1, 0.3f);
  heal->UseSpell();
  EXPECT_EQ(heal->CurrentLevel(), 1);
  EXPECT_TRUE(heal->CanPurchaseSpell());
}

struct DescriptionCase {
  const char* name;
  ropefall::DetailDescriptionType type;
  const char* want;
};
class SpellDescription : public ::testing::TestWithParam<DescriptionCase> {};

// The value 0.5 is shown as "+50%", either in front of the text on the same line or below it on a
// second one. A layout number outside the known ones gives an empty text instead of a wrong one.
TEST_P(SpellDescription, PutsTheValueWhereTheLayoutSays) {
  auto spell = Make(SpellType::Attack2, 0.5f);
  spell->detail = "attack";
  spell->detailDescriptionType = GetParam().type;
  EXPECT_EQ(spell->GetDetailDescription(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpellDescription,
    ::testing::Values(
        DescriptionCase{"ValueFirst", ropefall::DetailDescriptionType::ValueFirst, "+50% attack"},
        DescriptionCase{"ValueBefore", ropefall::DetailDescriptionType::ValueBefore,
                        "attack\n+50%"},
        DescriptionCase{"NoValue", ropefall::DetailDescriptionType::NoValue, "attack"},
        DescriptionCase{"Unknown", static_cast<ropefall::DetailDescriptionType>(7), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// OnLoaded reports by adding to the caller's list and does not stop the load, so the list is
// cleared between the two cases. Attack1 is wrong for the Hero4 class but accepted by the base
// class, where the short price list is then the single problem.
TEST(SpellContent, AHeroClassNamesOneOfItsOwnSpells) {
  std::vector<std::string> problems;
  auto wrong = Make<H4>(SpellType::Attack1);
  wrong->OnLoaded(problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "spellType: Attack1 is not a spell of SoBaseSpellHero4");
  problems.clear();
  auto byLevel = Make(SpellType::Attack1, 0, 3);
  byLevel->isUsePriceByLevel = true;
  // Two prices for a cap of 3 leave the level after the second purchase without one.
  byLevel->priceBalls = {10, 20};
  byLevel->OnLoaded(problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("priceBalls: needs a price for every level below maxLevel (3), has 2"),
            std::string::npos);
}

}  // namespace
