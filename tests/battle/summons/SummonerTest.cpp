// The summoners: slots taken in order up to the limit, dead allies counted until a sweep, the
// stats an ally gets, registration into the hero list at turn boundaries only, and the seedling
// summoner's fill, merge and upgrade.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/heroes/Hero01Range.h"
#include "battle/heroes/Hero06Range.h"
#include "battle/summons/MinionHero06.h"
#include "battle/summons/SummonerHero06.h"
#include "battle/summons/SummonerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BaseCharacter;
using ropefall::CharacterAttackType;
using ropefall::MinionHero06;
using ropefall::SummonerHero06;
using ropefall::SummonerManager;
using Stat = ropefall::CharacterStatType;

class Summoners : public ::testing::Test {
 protected:
  // The cast gives null if the prefab carries another class, hence the null checks in some tests.
  // Attack 100 and health 400 make the halves easy to read, and the critical chance is there to
  // show that an ally does not inherit it.
  ropefall::Hero01Range* Archer() {
    return dynamic_cast<ropefall::Hero01Range*>(f.SpawnUnit(
        "prefabs/battle/units/Hero01",
        {{Stat::Atk, 100}, {Stat::Hp, 400}, {Stat::CritChance, 0.3f}}, {-1.7f, 1.4f, 0}));
  }
  ropefall::Hero06Range* Gardener() {
    return dynamic_cast<ropefall::Hero06Range*>(f.SpawnUnit(
        "prefabs/battle/units/Hero06", {{Stat::Atk, 100}, {Stat::Hp, 400}}, {-1.7f, 1.4f, 0}));
  }
  // Compares identity, not stats, so a replacement in the same slot does not pass for the unit it
  // replaced.
  bool InHeroList(const BaseCharacter* unit) const {
    for (const auto& hero : f.mode->HeroCharacters())
      if (hero.Get() == unit) return true;
    return false;
  }
  // Only the current health is changed, with no hit and no turn played. The maximum stays, and the
  // unit remains among its summoner's allies until something sweeps it out.
  static void Kill(BaseCharacter* unit) { unit->characterStats[Stat::Hp].currentValue = 0; }

  test::BattleFixture f;
};

TEST_F(Summoners, TakeTheSlotsInOrderUpToTheLimitAndAppearWhereAsked) {
  auto* hero = Archer();
  ASSERT_NE(hero, nullptr);
  SummonerManager* summoner = hero->summoner.Get();
  std::vector<BaseCharacter*> allies;
  // One try more than the limit of 3. Each ally is asked for at a different X (2, 3, 4), so a
  // mix-up between allies would show.
  for (int i = 0; i < 4; ++i) allies.push_back(summoner->TrySummon(hero, {2.f + i, 1}));
  EXPECT_EQ(allies[3], nullptr) << "the limit is 3";
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(allies[i], nullptr);
    // The slot an ally holds and the place where it appears are separate: PosBegin is the slot's
    // transform, while the position is the point passed to TrySummon.
    EXPECT_EQ(allies[i]->PosBegin(), summoner->summonPositions[i].Get()) << "slot " << i;
    EXPECT_EQ(allies[i]->GetTransform()->Position(), (eng::Vec3{2.f + i, 1, 0}));
  }
  EXPECT_TRUE(summoner->IsSummonLimitReached());
  EXPECT_FALSE(summoner->CanSummonExtra());
}

TEST_F(Summoners, ADeadAllyHoldsItsSlotUntilTheNextSummonSweepsIt) {
  auto* hero = Archer();
  SummonerManager* summoner = hero->summoner.Get();
  std::vector<BaseCharacter*> allies;
  for (int i = 0; i < 3; ++i) allies.push_back(summoner->TrySummon(hero, {0, 0}));
  Kill(allies[1]);
  // Asking about the limit does not sweep, so the dead ally still counts here.
  EXPECT_TRUE(summoner->IsSummonLimitReached());
  EXPECT_EQ(summoner->NumberSummonCurrent(), 3);
  // The sweep has to come before the limit check inside TrySummon; with three allies still
  // counted, the call would return null.
  BaseCharacter* again = summoner->TrySummon(hero, {0, 0});
  ASSERT_NE(again, nullptr);
  // Slots 0 and 2 are still held by living allies, so the new one takes the gap in the middle
  // rather than a place at the end. The count goes 3 - 1 + 1 and is 3 again.
  EXPECT_EQ(again->PosBegin(), summoner->summonPositions[1].Get()) << "the freed slot";
  EXPECT_EQ(summoner->NumberSummonCurrent(), 3);
}

TEST_F(Summoners, AnAllyGetsHalfTheAttackAndHealthMaximaAndNothingElse) {
  auto* hero = Archer();
  hero->characterStats[Stat::Hp].currentValue = 10;  // the maxima count, not the live health
  BaseCharacter* ally = hero->summoner->TrySummon(hero, {0, 0});
  ASSERT_NE(ally, nullptr);
  EXPECT_FLOAT_EQ(ally->characterStats[Stat::Atk].currentValue, 50);
  // Half of the maximum, 400 / 2 = 200; half of the live health would have been 5. The ally's own
  // maximum is 200 too, so it starts at full health.
  EXPECT_FLOAT_EQ(ally->characterStats[Stat::Hp].currentValue, 200);
  EXPECT_FLOAT_EQ(ally->characterStats[Stat::Hp].initValue, 200);
  EXPECT_FLOAT_EQ(ally->characterStats[Stat::CritChance].currentValue, 0);
}

TEST_F(Summoners, AlliesJoinTheHeroListOnlyWhenRegistered) {
  auto* hero = Archer();
  SummonerManager* summoner = hero->summoner.Get();
  BaseCharacter* first = summoner->TrySummon(hero, {0, 0});
  BaseCharacter* second = summoner->TrySummon(hero, {0, 0});
  EXPECT_FALSE(InHeroList(first));
  // Registration appends the waiting allies in the order they were summoned, after the hero at
  // index 0. It also uses up the waiting list, which is why the second call adds nobody.
  summoner->RegisterSummonedHero();
  ASSERT_EQ(f.mode->HeroCharacters().size(), 3u);
  EXPECT_EQ(f.mode->HeroCharacters()[1].Get(), first);
  EXPECT_EQ(f.mode->HeroCharacters()[2].Get(), second);
  summoner->RegisterSummonedHero();
  EXPECT_EQ(f.mode->HeroCharacters().size(), 3u) << "each joins once";
}

// --- the seedling summoner ------------------------------------------------------------------

struct MergeCase {
  const char* name;
  // Summoned in this order, one per slot; the summoner has three slots.
  std::vector<CharacterAttackType> seedlings;
  // The kind asked for decides whether a partly filled field may merge, and it is also the attack
  // type the big seedling gets.
  CharacterAttackType typeAttack;
  bool wantMerged;
};

class Merge : public Summoners, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merge, MergesWhenFullOrAllOfTheKindAsked) {
  const MergeCase& c = GetParam();
  auto* hero = Gardener();
  ASSERT_NE(hero, nullptr);
  SummonerHero06* summoner = hero->summoner.Get();
  std::vector<BaseCharacter*> seedlings;
  for (CharacterAttackType type : c.seedlings)
    seedlings.push_back(summoner->TrySummon(hero, {0, 0}, type));
  // The seedlings join the hero list first, so that finding them absent after the merge proves the
  // merge removed them.
  summoner->RegisterSummonedHero();
  const float firstAtk = seedlings[0]->characterStats[Stat::Atk].initValue;
  BaseCharacter* big = summoner->MergeSummonedAllies(c.typeAttack);
  // A refused merge must leave everything as it was: the same count, and each seedling still in
  // the hero list.
  if (!c.wantMerged) {
    EXPECT_EQ(big, nullptr);
    EXPECT_EQ(summoner->NumberSummonCurrent(), static_cast<int>(c.seedlings.size()));
    for (BaseCharacter* s : seedlings) EXPECT_TRUE(InHeroList(s));
    return;
  }
  ASSERT_NE(big, nullptr);
  auto* minion = dynamic_cast<MinionHero06*>(big);
  ASSERT_NE(minion, nullptr);
  EXPECT_EQ(minion->MinionType(), ropefall::MinionType::special);
  EXPECT_EQ(big->characterAttackType, c.typeAttack);
  // The expected attack is the first seedling's maximum times scaleStatMerge, whether two or three
  // seedlings were merged.
  EXPECT_FLOAT_EQ(big->characterStats[Stat::Atk].initValue,
                  firstAtk * static_cast<float>(summoner->scaleStatMerge));
  EXPECT_EQ(summoner->NumberSummonCurrent(), 1);
  EXPECT_EQ(big->PosBegin(), summoner->summonPositions.back().Get()) << "the last slot";
  // Checked before any time is stepped: the big seedling already holds the last slot but still
  // stands at the merge point.
  EXPECT_EQ(big->GetTransform()->Position(), summoner->summonPositionsMerge->Position());
  for (BaseCharacter* s : seedlings) EXPECT_FALSE(InHeroList(s));
  // The merge's bookkeeping is immediate, but its movement takes time. At 0.3 s the big seedling
  // has reached its slot and the first small one is still active; by 0.6 s all the small ones are
  // switched off.
  f.h.StepSeconds(0.3);
  EXPECT_EQ(big->GetTransform()->Position(), summoner->summonPositions.back()->Position())
      << "at its slot after 0.2 s";
  EXPECT_TRUE(seedlings[0]->GetGameObject()->ActiveSelf()) << "still walking to the merge";
  f.h.StepSeconds(0.3);
  for (BaseCharacter* s : seedlings) EXPECT_FALSE(s->GetGameObject()->ActiveSelf());
}

// The first case has a free slot and no seedling of the kind asked, so neither condition holds.
// The second merges with a slot free because both are melee, and the third because all three slots
// are taken, although only one is of the kind asked.
INSTANTIATE_TEST_SUITE_P(
    Table, Merge,
    ::testing::Values(MergeCase{"TwoMeleeAskedRangeWithASlotFree",
                                {CharacterAttackType::Melee, CharacterAttackType::Melee},
                                CharacterAttackType::Range,
                                false},
                      MergeCase{"TwoMeleeAskedMelee",
                                {CharacterAttackType::Melee, CharacterAttackType::Melee},
                                CharacterAttackType::Melee,
                                true},
                      MergeCase{"FullMixedMergesWhateverTheirKind",
                                {CharacterAttackType::Melee, CharacterAttackType::Range,
                                 CharacterAttackType::Melee},
                                CharacterAttackType::Range,
                                true}),
    test::RowName());

TEST_F(Summoners, AMergeWithNoSeedlingLeftMakesNothing) {
  auto* hero = Gardener();
  SummonerHero06* summoner = hero->summoner.Get();
  // The only seedling is dead but not yet swept. "All of the kind asked" must not count as met
  // when no living seedling is left.
  Kill(summoner->TrySummon(hero, {0, 0}, CharacterAttackType::Melee));
  EXPECT_EQ(summoner->MergeSummonedAllies(CharacterAttackType::Melee), nullptr);
}

TEST_F(Summoners, UpgradingReplacesEverySeedlingDeadOrAliveKeepingSlotsAndMaxima) {
  auto* hero = Gardener();
  SummonerHero06* summoner = hero->summoner.Get();
  BaseCharacter* alive = summoner->TrySummon(hero, {0, 0}, CharacterAttackType::Melee);
  BaseCharacter* dead = summoner->TrySummon(hero, {0, 0}, CharacterAttackType::Melee);
  summoner->RegisterSummonedHero();
  // Health 30 on one and 0 on the other: both replacements must come out at the maximum of 200, so
  // the old live health is not carried over.
  alive->characterStats[Stat::Hp].currentValue = 30;
  Kill(dead);
  summoner->UpgradeSeedlingAll(CharacterAttackType::Range);
  ASSERT_EQ(summoner->NumberSummonCurrent(), 2);
  for (size_t i = 0; i < 2; ++i) {
    BaseCharacter* now = summoner->summonedAllies[i].second.Get();
    // Entry i must still pair with slot i, so replacing a seedling neither reorders the list nor
    // closes the gap a dead one would leave.
    EXPECT_EQ(summoner->summonedAllies[i].first.Get(), summoner->summonPositions[i].Get());
    EXPECT_EQ(now->characterAttackType, CharacterAttackType::Range);
    EXPECT_FALSE(now->IsDie());
    EXPECT_FLOAT_EQ(now->characterStats[Stat::Hp].currentValue, 200) << "full health";
    EXPECT_FALSE(InHeroList(now)) << "it waits for the next registration";
  }
  EXPECT_FALSE(InHeroList(alive));
  EXPECT_FALSE(InHeroList(dead));
  // A big seedling stays big.
  BaseCharacter* big = summoner->MergeSummonedAllies(CharacterAttackType::Range);
  // Two seedlings for three slots can merge here only because the upgrade made both of them Range.
  // They were not registered since, so a merge does not depend on registration.
  ASSERT_NE(big, nullptr);
  summoner->UpgradeSeedlingAll(CharacterAttackType::Range);
  // The merge left one ally, so the front entry is the big seedling's replacement.
  auto* still = dynamic_cast<MinionHero06*>(summoner->summonedAllies.front().second.Get());
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->MinionType(), ropefall::MinionType::special);
}

// A merge or a replacement takes the old seedlings out of the allies waiting for registration
// too: otherwise the next registration would bring units back into the hero list that have
// gone back to the pool (a resumed run that had merged fills every slot, then merges them).
TEST_F(Summoners, SeedlingsThatLeftTheFieldNeverJoinTheHeroList) {
  auto* hero = Gardener();
  SummonerHero06* summoner = hero->summoner.Get();
  // TrySummonAll is given no attack type, so the template it should use is set beforehand.
  summoner->allyTemplate = summoner->AllyTemplate_Melee;
  summoner->TrySummonAll(hero);
  ASSERT_EQ(summoner->NumberSummonCurrent(), 3);
  for (const auto& [slot, ally] : summoner->summonedAllies)
    EXPECT_EQ(ally->GetTransform()->Position(), slot->Position()) << "each on its slot at once";
  // All three seedlings are still waiting for registration at this point, which is the state the
  // test needs; registering earlier would empty the waiting list.
  BaseCharacter* big = summoner->MergeSummonedAllies(CharacterAttackType::Melee);
  ASSERT_NE(big, nullptr);
  summoner->RegisterSummonedHero();
  // The hero and the big seedling. Seedlings left in the waiting list would raise this to 5.
  ASSERT_EQ(f.mode->HeroCharacters().size(), 2u);
  EXPECT_EQ(f.mode->HeroCharacters()[1].Get(), big);
}

}  // namespace
