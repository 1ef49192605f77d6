// Hero 6, the gardener: a seedling planted at the first action of a hero turn with a free slot
// (the seed's flight, the seedling growing on its slot, then the shot), none while the slots are
// held even by dead seedlings, a planting with no slot to take that ends like any attack, a
// resumed run that had merged, and the upgrade spell that turns every seedling ranged.

#include <gtest/gtest.h>

#include "battle/heroes/Hero06Range.h"
#include "battle/modes/TurnLoop.h"
#include "battle/summons/MinionHero06.h"
#include "battle/summons/SummonerHero06.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOBaseSpellItem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/battle/heroes/HeroFixture.h"

namespace {

using ropefall::CharacterAttackType;
using ropefall::GameSignal;
using ropefall::Hero06Range;
using ropefall::StateID;
using Stat = ropefall::CharacterStatType;

class Gardener : public test::HeroFixture, public ::testing::Test {
 protected:
  // The extras are written after the spawn, so they replace a default of the same type but play no
  // part in whatever the spawn itself works out from the stats.
  Hero06Range* Hero(test::StatValues extra = {}) {
    auto* hero = Spawn<Hero06Range>("Hero06", {{Stat::Atk, 100}, {Stat::Hp, 400}});
    for (const auto& [type, value] : extra) hero->characterStats[type] = {type, value, value};
    return hero;
  }
  bool InHeroList(const ropefall::BaseCharacter* unit) const {
    for (const auto& hero : f.mode->HeroCharacters())
      if (hero.Get() == unit) return true;
    return false;
  }
};

TEST_F(Gardener, PlantsAtTheTurnsFirstActionThenShoots) {
  Hero06Range* hero = Hero();
  ASSERT_NE(hero, nullptr);
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  // The start of a hero turn sets canTrySummon from the seedlings already held, so it has to come
  // before TurnAttack.
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Hero);
  ASSERT_TRUE(hero->canTrySummon);
  // The same two steps as in Act, done by hand because Act would run straight on to the report and
  // pass over the states in between.
  ropefall::TurnLoop::UpdateTargetHeroInBattle(*f.mode);
  hero->TurnAttack();
  EXPECT_EQ(hero->CurrentStateID(), StateID::Summon);
  ASSERT_TRUE(f.h.StepUntil([&] { return hero->chit->ActiveSelf(); }, 120));
  ropefall::SummonerHero06* summoner = hero->summoner.Get();
  // The seedling takes its slot at launch, while it is still inactive, so the count is 1 before it
  // shows.
  ASSERT_EQ(summoner->NumberSummonCurrent(), 1);
  ropefall::BaseCharacter* seedling = summoner->summonedAllies[0].second.Get();
  EXPECT_FALSE(seedling->GetGameObject()->ActiveSelf()) << "hidden while the seed flies";
  EXPECT_FLOAT_EQ(Lost(enemy), 0);
  ASSERT_TRUE(f.h.StepUntil([&] { return hero->hasSummoned; }, 120));
  EXPECT_FALSE(hero->chit->ActiveSelf());
  EXPECT_TRUE(seedling->GetGameObject()->ActiveSelf());
  EXPECT_EQ(seedling->GetTransform()->Position(), summoner->summonPositions[0]->Position());
  EXPECT_EQ(seedling->CurrentStateID(), StateID::Evolve);
  EXPECT_EQ(seedling->characterAttackType, CharacterAttackType::Melee);
  // The report comes after the shot, so the planting does not cut the turn short: by then the
  // enemy has lost the hero's Atk of 100.
  ASSERT_TRUE(f.h.StepUntil([&] { return attacked.Count() > 0; }, 300));
  EXPECT_FLOAT_EQ(Lost(enemy), 100) << "then the hero's shot";
  EXPECT_FALSE(InHeroList(seedling)) << "it joins at the next registration";
  // The start of the enemy's turn is enough to register the seedling, and it does not allow
  // another planting, as the count at the end shows.
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Enemy);
  EXPECT_TRUE(InHeroList(seedling));
  // A chained action of the same turn only shoots.
  ASSERT_TRUE(Act(hero));
  EXPECT_EQ(summoner->NumberSummonCurrent(), 1);
}

TEST_F(Gardener, DeadSeedlingsHoldTheirSlotsSoNothingIsPlanted) {
  Hero06Range* hero = Hero();
  ropefall::SummonerHero06* summoner = hero->summoner.Get();
  // TrySummonAll is given no attack type, unlike TrySummon, so the template has to be chosen
  // before the call.
  summoner->allyTemplate = summoner->AllyTemplate_Melee;
  summoner->TrySummonAll(hero);
  // Health is set to 0 directly, with no damage dealt, so summonedAllies keeps its entries; the
  // check for a free slot goes by entries, not by living seedlings.
  for (auto& [slot, seedling] : summoner->summonedAllies)
    seedling->characterStats[Stat::Hp].currentValue = 0;
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Hero);
  EXPECT_FALSE(hero->canTrySummon);
}

// A summoner with fewer slots than its limit: the planting finds no slot, grows nothing, and
// the hero's turn goes on with its shot.
TEST_F(Gardener, APlantingWithNoSlotToTakeGrowsNothingAndTheTurnGoesOn) {
  Hero06Range* hero = Hero();
  ropefall::SummonerHero06* summoner = hero->summoner.Get();
  // Only the positions shrink. The limit that canTrySummon goes by stays, so with the one position
  // taken the hero still sets out to plant.
  summoner->summonPositions.resize(1);
  summoner->TrySummon(hero, {0, 0}, CharacterAttackType::Melee);
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Hero);
  ASSERT_TRUE(hero->canTrySummon);
  // A planting that grew nothing still has to lead on to the shot, or no report would come and Act
  // would run out of time.
  ASSERT_TRUE(Act(hero));
  EXPECT_EQ(summoner->NumberSummonCurrent(), 1);
  EXPECT_FALSE(hero->chit->ActiveSelf());
  EXPECT_FLOAT_EQ(Lost(enemy), 100);
}

TEST_F(Gardener, ARunResumedAfterAMergeStartsWithEverySlotFilled) {
  // The save has to be in the campaign progress before the hero is spawned, because the slots are
  // counted right after the spawn, with no frame stepped by the test in between.
  ropefall::SpellSaveData merged;
  merged.spellType = ropefall::SpellType::MergeBigSeedling;
  ropefall::PlayerModel::PlayerCampaignProgressInfo().lstSpellSaveUsed.push_back(merged);
  Hero06Range* hero = Hero();
  EXPECT_EQ(hero->summoner->NumberSummonCurrent(), 3);
}

TEST_F(Gardener, TheUpgradeSpellTurnsEverySeedlingRangedAndLaterOnesToo) {
  Hero06Range* hero = Hero();
  ropefall::SummonerHero06* summoner = hero->summoner.Get();
  // This seedling is melee and registered before the spell is used, which tells the change of a
  // standing seedling apart from the type given to the next one.
  summoner->TrySummon(hero, {0, 0}, CharacterAttackType::Melee);
  summoner->RegisterSummonedHero();
  auto* upgrade = eng::AssetDatabase::Get()
                      .Load<ropefall::SOBaseSpellItem>("data/spells/hero6/UpgradeSeedling")
                      .get();
  ASSERT_NE(upgrade, nullptr);
  upgrade->UseSpell();
  EXPECT_TRUE(hero->CanUpgradeSeedling());
  ASSERT_EQ(summoner->NumberSummonCurrent(), 1);
  EXPECT_EQ(summoner->summonedAllies[0].second->characterAttackType, CharacterAttackType::Range);
  EXPECT_EQ(hero->currenTypeAttackMinion(), CharacterAttackType::Range);
  // The second seedling is planted by the hero's own turn, with no type passed in by the test, so
  // its Range comes from the spell.
  GameSignal::Battle().OnBeginTurnAttack.Dispatch(ropefall::BattleTurn::Hero);
  Enemy({1.2f, 1.4f, 0});
  ASSERT_TRUE(Act(hero));
  ASSERT_EQ(summoner->NumberSummonCurrent(), 2);
  EXPECT_EQ(summoner->summonedAllies[1].second->characterAttackType, CharacterAttackType::Range);
}

TEST_F(Gardener, ARangedSeedlingShootsPoisonsAtOnceAndReportsTwice) {
  Hero06Range* hero = Hero();
  ropefall::SummonerHero06* summoner = hero->summoner.Get();
  ropefall::BaseCharacter* seedling = summoner->TrySummon(hero, {0, 0}, CharacterAttackType::Range);
  seedling->MoveBackBegin(nullptr, 0);
  summoner->RegisterSummonedHero();
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  // Act returns at the first of the two reports; the wait gives the shot time to land and send the
  // second.
  ASSERT_TRUE(Act(seedling));
  Wait(2);
  EXPECT_EQ(attacked.Count(), 2u) << "at its animation's end and at its shot's";
  // Half the hero's Atk of 100, the same as a melee seedling's hit in the next test.
  EXPECT_FLOAT_EQ(Lost(enemy), 50);
  EXPECT_EQ(enemy->sideEffects.count(ropefall::StatusEffectType::Poison), 1u);
}

TEST_F(Gardener, AMeleeSeedlingPoisonsOnlyWithThePlantPoisonSpell) {
  Hero06Range* hero = Hero();
  ropefall::SummonerHero06* summoner = hero->summoner.Get();
  ropefall::BaseCharacter* seedling = summoner->TrySummon(hero, {0, 0}, CharacterAttackType::Melee);
  seedling->MoveBackBegin(nullptr, 0);
  auto* enemy = Enemy({1.2f, 1.4f, 0});
  ASSERT_TRUE(Act(seedling));
  // The hit is in place by the time the action reports, so the checks need no wait.
  EXPECT_FLOAT_EQ(Lost(enemy), 50);
  EXPECT_EQ(enemy->sideEffects.count(ropefall::StatusEffectType::Poison), 0u);
  // The stat goes on the hero, not on the seedling, and the seedling already planted goes by it at
  // its next hit.
  hero->characterStats[Stat::PlantsPoison] = {Stat::PlantsPoison, 1, 1};
  Wait(0.5);
  ASSERT_TRUE(Act(seedling));
  EXPECT_EQ(enemy->sideEffects.count(ropefall::StatusEffectType::Poison), 1u);
}

}  // namespace
