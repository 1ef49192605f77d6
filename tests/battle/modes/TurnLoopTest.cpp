/*
 * Drives the battle's turn loop with stub units whose turns merely dispatch the signals of an
 * attack, so the order and number of turns can be checked without projectiles or damage. A test
 * adds units, gives them a turn handler, lays out the random draws and then starts the wave. The
 * loop moves on when both reports of an attack have come, and the heard turn signals mark the
 * rounds. A handler that holds a report back freezes the loop at that point, which is how the
 * waiting and restarting tests work.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleTypes.h"
#include "battle/units/BattleUtils.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/spells/SOSpells.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BattleTurn;
using ropefall::GameSignal;
using Stat = ropefall::CharacterStatType;

// Both reports of an attack, as a unit and its victim send them; `kills` of them also report a
// death.
template <class Unit>
void ReportOnTurn(Unit* unit, int kills = 0) {
  // Shared, because copying the handler copies the lambda: all copies must count down the same
  // number of kills.
  auto left = std::make_shared<int>(kills);
  unit->onTurn = [left](auto&) {
    GameSignal::Battle().OnCharacterAttacked.Dispatch();
    GameSignal::Battle().OnCharacterCanAddTurn.Dispatch();
    if (*left > 0) {
      --*left;
      GameSignal::Battle().OnCharacterAttackAfterKill.Dispatch(nullptr);
    }
  };
}

class TurnLoop : public ::testing::Test {
 protected:
  // Builds a catalogue holding one learned spell. The mode receives a raw pointer, so the
  // fixture's members keep the spell and its catalogue alive while the loop runs.
  void UnlockAttackAfterKill() {
    spell = std::make_shared<ropefall::SOBaseSpellItem>();
    spell->spellType = ropefall::SpellType::AfterKillEnemyAttackOneMore;
    spell->LevelUp();
    spells = std::make_shared<ropefall::SOSpells>();
    spells->spellItems.push_back(test::RefTo(spell));
    f.mode->spells = spells.get();
  }
  // Runs the loop until the hero side's turn begins again (one whole round).
  bool RunOneRound() {
    f.mode->StartBattleWave();
    // The first hero turn heard is the start of the wave and the second comes after the enemy side
    // has acted, so two mean one full round. The step limit turns a stuck loop into a false result
    // instead of a hang.
    const bool done = f.h.StepUntil([&] { return HeroTurnsBegun() >= 2; }, 1200);
    f.mode->StopRoutineBattle();
    return done;
  }
  int HeroTurnsBegun() const {
    int n = 0;
    for (const auto& [turn] : turns.calls) n += turn == BattleTurn::Hero;
    return n;
  }
  int MultiAttackTexts() const {
    int n = 0;
    for (const std::string& text : f.Texts()) n += text == "Multi-attack";
    return n;
  }

  test::BattleFixture f;
  // Declared after the battle fixture, so it is destroyed before it.
  test::Heard<BattleTurn> turns{GameSignal::Battle().OnBeginTurnAttack};
  std::shared_ptr<ropefall::SOBaseSpellItem> spell;
  std::shared_ptr<ropefall::SOSpells> spells;
};

struct HeroCase {
  const char* name;
  float attackTwice;
  bool afterKillSpell;
  int kills;  // attacks that report a death
  // Random values handed out in the order of the rolls; a roll succeeds when its value is below
  // the chance, as 0.1 is for 0.5 and 0.6 is not.
  std::vector<float> draws;
  int wantAttacks;
  int wantTexts;
};

// The fixture already derives from Test, so the parameter comes in through the interface class;
// that lets one fixture serve tables with different row types.
class HeroChaining : public TurnLoop, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(HeroChaining, AttacksAgainOnItsRollAndAfterEveryKillWithTheSpell) {
  const HeroCase& c = GetParam();
  auto* hero = f.AddHero({{Stat::Hp, 100}, {Stat::AttackTwice, c.attackTwice}});
  ReportOnTurn(hero, c.kills);
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  ReportOnTurn(enemy);
  if (c.afterKillSpell) UnlockAttackAfterKill();
  f.Draws(c.draws);
  ASSERT_TRUE(RunOneRound());
  EXPECT_EQ(hero->turns, c.wantAttacks);
  EXPECT_EQ(enemy->turns, 1);
  EXPECT_EQ(MultiAttackTexts(), c.wantTexts);
}

// The hero rolls its double attack when its action begins and again after an attack granted by
// a kill while no text was shown; the enemy's roll comes last (1: never).
INSTANTIATE_TEST_SUITE_P(
    Table, HeroChaining,
    ::testing::Values(
        HeroCase{"OnceWithoutEither", 0, false, 0, {}, 1, 0},
        HeroCase{"TwiceOnItsRollWithTheText", 0.5f, false, 0, {0.1f}, 2, 1},
        HeroCase{"OnceWhenTheRollFails", 0.5f, false, 0, {0.6f}, 1, 0},
        HeroCase{"AKillGrantsNothingWithoutTheSpell", 0, false, 3, {}, 1, 0},
        HeroCase{"EveryKillGrantsOneMore", 0, true, 3, {}, 4, 0},
        HeroCase{"AKillRerollsTheChanceUntilTheTextShows", 0.5f, true, 1, {0.9f, 0.1f}, 3, 1}),
    test::RowName());

struct EnemyCase {
  const char* name;
  float attackTwice;
  bool needsWalkIn;
  std::vector<float> draws;
  int wantAttacks;
};

class EnemyChaining : public TurnLoop, public ::testing::WithParamInterface<EnemyCase> {};

// A passed roll adds one attack and no more: with chance 2 even a draw of 1 passes, yet the enemy
// attacks twice, not three times.
TEST_P(EnemyChaining, AttacksASecondTimeOnlyWhenItCouldFromTheStart) {
  const EnemyCase& c = GetParam();
  auto* hero = f.AddHero({{Stat::Hp, 100}});
  ReportOnTurn(hero);
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}, {Stat::AttackTwice, c.attackTwice}});
  enemy->needMove = c.needsWalkIn;
  ReportOnTurn(enemy);
  // The hero acts first and takes the first value, so without this entry the enemy's rolls would
  // be shifted by one.
  std::vector<float> draws = {1};  // the hero's own roll
  draws.insert(draws.end(), c.draws.begin(), c.draws.end());
  f.Draws(draws);
  ASSERT_TRUE(RunOneRound());
  EXPECT_EQ(enemy->turns, c.wantAttacks);
  EXPECT_EQ(MultiAttackTexts(), c.wantAttacks - 1);
  // Holds for the enemy walking in as well: its draw of 0.1 is used up although it may not attack
  // twice.
  EXPECT_EQ(f.DrawsLeft(), 0) << "the enemy rolls every time";
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyChaining,
    ::testing::Values(EnemyCase{"TwiceOnItsRoll", 0.5f, false, {0.1f}, 2},
                      EnemyCase{"AtMostTwiceWhateverItsChance", 2, false, {1}, 2},
                      EnemyCase{"OnceWhenTheRollFails", 0.5f, false, {0.7f}, 1},
                      EnemyCase{"NeverTwiceWhileWalkingIn", 1, true, {0.1f}, 1}),
    test::RowName());

TEST_F(TurnLoop, SidesAlternateAndADeadUnitIsSkippedWhileTheOthersAct) {
  auto* hero = f.AddHero({{Stat::Hp, 100}});
  ReportOnTurn(hero);
  test::TestEnemy* enemies[3];
  for (auto*& enemy : enemies) {
    enemy = f.AddEnemy({{Stat::Hp, 100}});
    ReportOnTurn(enemy);
  }
  // Health is zeroed without a death signal, so the loop has to skip the unit on its health alone.
  enemies[1]->characterStats[Stat::Hp].currentValue = 0;
  ASSERT_TRUE(RunOneRound());
  EXPECT_EQ(turns.calls, (std::vector<std::tuple<BattleTurn>>{
                             {BattleTurn::Hero}, {BattleTurn::Enemy}, {BattleTurn::Hero}}));
  EXPECT_EQ(hero->turns, 1);
  EXPECT_EQ(enemies[0]->turns, 1);
  EXPECT_EQ(enemies[1]->turns, 0);
  EXPECT_EQ(enemies[2]->turns, 1);
}

TEST_F(TurnLoop, AnAttackWaitsForBothReportsAndTheWatchdogSeesWhatIsMissing) {
  auto* hero = f.AddHero({{Stat::Hp, 100}});
  hero->onTurn = [](auto&) { GameSignal::Battle().OnCharacterAttacked.Dispatch(); };
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  ReportOnTurn(enemy);
  f.mode->StartBattleWave();
  f.h.StepSeconds(2);
  EXPECT_EQ(hero->turns, 1);
  EXPECT_EQ(enemy->turns, 0) << "the victim never reported";
  const auto wait = f.mode->Loop().CurrentWait();
  EXPECT_TRUE(wait.active);
  EXPECT_EQ(wait.unit, "Hero0");
  EXPECT_TRUE(wait.attacked);
  EXPECT_FALSE(wait.canAddTurn);
  // Supplying the missing report from outside releases the loop, which shows that it was waiting
  // and had not given up on the turn.
  GameSignal::Battle().OnCharacterCanAddTurn.Dispatch();
  ASSERT_TRUE(f.h.StepUntil([&] { return enemy->turns == 1; }));
}

TEST_F(TurnLoop, AStoppedLoopKeepsItsTurnAndStartsAgainWithIt) {
  auto* hero = f.AddHero({{Stat::Hp, 100}});
  ReportOnTurn(hero);
  auto* enemy = f.AddEnemy({{Stat::Hp, 100}});
  enemy->onTurn = [](auto&) {};  // holds the enemy turn
  f.mode->StartBattleWave();
  ASSERT_TRUE(f.h.StepUntil([&] { return enemy->turns == 1; }));
  f.mode->StopRoutineBattle();
  EXPECT_FALSE(f.mode->Loop().IsRunning());
  f.mode->StartBattleWave();
  EXPECT_EQ(std::get<0>(turns.calls.back()), BattleTurn::Enemy);
  ASSERT_TRUE(f.h.StepUntil([&] { return enemy->turns == 2; }));
  // The hero's count stays at one: the restart resumed the enemy turn, and did not begin the round
  // again with the hero.
  EXPECT_EQ(hero->turns, 1);
}

}  // namespace
