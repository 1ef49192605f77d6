// Chapters of the campaign played headless through the battle scene, by the basic heroes, with
// the puzzle's ropes cut by a bot and the instant popups: victory, defeat, a revive, a run
// resumed after a restart, and the field left empty when the battle ends.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/BallBattleController.h"
#include "battle/modes/CampaingnMode.h"
#include "battle/texts/TextFly.h"
#include "data/player/PlayerModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/signals/GameSignal.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "tests/battle/modes/ChapterRun.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/InstantPopups.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::CampaingnMode;
using ropefall::GameSignal;
using ropefall::PlayerModel;
using test::ChapterRun;
using test::kMelee;
using test::kRanged;
using Stat = ropefall::CharacterStatType;

struct HeroCase {
  const char* name;
  int heroId;
};

class CampaignChapter : public ::testing::TestWithParam<HeroCase> {
 protected:
  test::TempDir dir;
};

TEST_P(CampaignChapter, IsWonByTheBasicHeroAndLeavesNothingOnTheField) {
  ChapterRun run(dir.Path(), GetParam().heroId);
  ASSERT_NE(run.mode, nullptr);
  test::Heard<ropefall::QuestValue> kills(GameSignal::Quest().OnKillEnemy);
  test::Heard<ropefall::BattleTurn> turns(GameSignal::Battle().OnBeginTurnAttack);
  run.Fight();
  ASSERT_TRUE(run.PlayUntil([&] { return run.Ended(); }, 900));
  int enemiesKilled = 0;
  for (const auto& [killed] : kills.calls)
    enemiesKilled += std::get<ropefall::CharacterType>(killed) != ropefall::CharacterType::Hero;
  EXPECT_EQ(enemiesKilled, 16) << "every enemy of the chapter's 11 stages";
  EXPECT_GT(turns.Count(), 22u);
  EXPECT_EQ(run.popups->Victories(), 1);
  EXPECT_EQ(run.mode->CurrentWave(), 5) << "chapter 1 has six waves";
  EXPECT_EQ(run.PuzzlesPlayed(), 5) << "a puzzle before every wave but the first";
  EXPECT_EQ(run.popups->SpellChoices(), 5);
  EXPECT_GT(ropefall::GamePuzzleFront::TotalBallPuzzle(), 0);
  EXPECT_FALSE(run.mode->IsBattleActive);
  run.h.Step();
  // Floating texts finish their rise and return themselves.
  EXPECT_EQ(run.LeftOnTheField(/*risingTexts=*/false), std::vector<std::string>{});
  run.h.StepSeconds(0.5);
  EXPECT_EQ(run.LeftOnTheField(), std::vector<std::string>{});
  EXPECT_EQ(run.Analytics().EventsNamed("start_wave").size(), 6u);
  EXPECT_EQ(run.Analytics().EventsNamed("win_wave").size(), 5u)
      << "the last wave is won by the result, not logged";
  EXPECT_EQ(PlayerModel::PlayerCampaignInfo().currentProcessChapter, 6);
}

INSTANTIATE_TEST_SUITE_P(Heroes, CampaignChapter,
                         ::testing::Values(HeroCase{"Melee", kMelee}, HeroCase{"Ranged", kRanged}),
                         test::RowName());

TEST(CampaignDefeat, TheHeroRevivesOnceThenLosesAndTheRunIsReset) {
  test::TempDir dir;
  ChapterRun run(dir.Path(), kMelee);
  test::Heard<bool, int> revives(GameSignal::Battle().OnReviveHero);
  run.Fight();
  // A hero of one health point falls to the first blow.
  run.Hero()->characterStats[Stat::Hp].initValue = 1;
  run.Hero()->characterStats[Stat::Hp].currentValue = 1;
  ASSERT_TRUE(run.PlayUntil([&] { return revives.Count() == 1; }, 120));
  EXPECT_TRUE(run.mode->IsRevived());
  EXPECT_FLOAT_EQ(run.Hero()->characterStats[Stat::Hp].currentValue, 2) << "twice its maximum";
  EXPECT_TRUE(run.Hero()->GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(run.PlayUntil([&] { return run.Ended(); }, 120));
  EXPECT_EQ(run.popups->Defeats(), 2);
  EXPECT_EQ(run.popups->Revives(), 1) << "one revive per run";
  EXPECT_EQ(run.popups->Victories(), 0);
  EXPECT_EQ(ropefall::BattleController::Instance()->LoseCount(), 2);
  EXPECT_FALSE(PlayerModel::PlayerCampaignProgressInfo().IsCampaignProgress());
  run.h.StepSeconds(0.5);
  EXPECT_EQ(run.LeftOnTheField(), std::vector<std::string>{});
}

TEST(CampaignResume, ARunStoppedMidWaveStartsAgainAtItsWaveAfterARestart) {
  test::TempDir dir;
  {
    ChapterRun first(dir.Path(), kRanged);
    first.Fight();
    // Into the third wave's fight (index 2), then the game stops.
    ASSERT_TRUE(first.PlayUntil(
        [&] {
          return first.mode->CurrentWave() == 2 &&
                 first.mode->CurrentBattleState() == ropefall::BattleState::Battle &&
                 first.mode->Loop().IsRunning();
        },
        600));
    EXPECT_EQ(PlayerModel::PlayerCampaignProgressInfo().currentWave, 2);
  }
  ChapterRun second(dir.Path(), kRanged);
  test::Heard<int, int> waveTexts(GameSignal::UI().OnUpDateWaveText);
  second.ContinueSavedRun();
  ASSERT_TRUE(second.mode->IsBattleActive);
  EXPECT_EQ(second.mode->CurrentWave(), 2);
  EXPECT_EQ(second.mode->CurrentStage(), 0);
  ASSERT_FALSE(waveTexts.calls.empty());
  EXPECT_EQ(waveTexts.calls.front(), (std::tuple<int, int>{3, 6}));
  const auto sent = second.Analytics().EventsNamed("start_wave");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().parameters,
            (std::vector<sdk::AnalyticsParameter>{sdk::AnalyticsParameter::Text("chap", "1"),
                                                  sdk::AnalyticsParameter::Text("type", "3")}));
  EXPECT_FALSE(second.mode->IsRevived());
  const auto& hp = second.Hero()->characterStats[Stat::Hp];
  EXPECT_FLOAT_EQ(hp.currentValue, hp.initValue) << "health starts fresh";
  ASSERT_TRUE(second.PlayUntil([&] { return second.Ended(); }, 900));
  EXPECT_EQ(second.popups->Victories(), 1);
  EXPECT_EQ(second.PuzzlesPlayed(), 3) << "the resumed wave is fought without a puzzle";
}

// A saved wave the chapter no longer has (its content changed since) starts its last wave
// rather than reading past the waves.
TEST(CampaignResume, ASavedWaveBeyondTheChapterStartsItsLastWave) {
  test::TempDir dir;
  ChapterRun run(dir.Path(), kMelee, true, 0, 40);
  run.Fight();
  EXPECT_TRUE(run.mode->IsBattleActive);
  EXPECT_EQ(run.mode->CurrentWave(), 5);
  EXPECT_FALSE(run.mode->EnemyCharacters().empty());
}

// A fallen ally is a kill like any other: the hero's per-kill healing applies, balls drop where
// it fell, and the battle goes on. Only the main hero's own death never counts as one.
TEST(CampaignAllies, AnAllysDeathHealsTheHeroDropsBallsAndTheFightGoesOn) {
  test::TempDir dir;
  ChapterRun run(dir.Path(), kMelee);
  run.Fight();
  ASSERT_TRUE(run.PlayUntil(
      [&] { return run.mode->CurrentBattleState() == ropefall::BattleState::Battle; }, 10));
  run.mode->SpawnHeroSupport();
  ASSERT_EQ(run.mode->HeroCharacters().size(), 2u);
  ropefall::BaseHeroCharacter* ally = run.mode->HeroCharacters()[1].Get();
  ropefall::BaseHeroCharacter* hero = run.Hero();
  hero->characterStats[Stat::HeldHpEveryKill].initValue = 0.5f;
  auto& hp = hero->characterStats[Stat::Hp];
  hp.currentValue = hp.initValue * 0.25f;
  const size_t balls = run.mode->ballBattleController->BallCount();
  ally->characterStats[Stat::Hp].currentValue = 0;
  ally->Die();
  ASSERT_TRUE(
      run.PlayUntil([&] { return run.mode->ballBattleController->BallCount() > balls; }, 5));
  EXPECT_FLOAT_EQ(hp.currentValue, hp.initValue * 0.75f);
  EXPECT_TRUE(run.mode->IsBattleActive);
  EXPECT_EQ(run.popups->Defeats(), 0);

  // The main hero's death heals nobody.
  hero->characterStats[Stat::Hp].currentValue = 0;
  hero->Die();
  ASSERT_TRUE(run.PlayUntil([&] { return run.popups->Defeats() == 1; }, 5));
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 0);
}

// Leaving the battle (the pause popup's way out) while a continuation of it is pending: none of
// them may start a turn loop, a stage or a puzzle once the battle has ended.
struct LeaveCase {
  const char* name;
  bool weakHero;  // falls to the first blow, so that a revive comes
  std::function<bool(ChapterRun&)> moment;
};

class LeavingTheBattle : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheBattle, StartsNothingAfterItEnded) {
  test::TempDir dir;
  ChapterRun run(dir.Path(), kMelee);
  run.Fight();
  if (GetParam().weakHero) {
    run.Hero()->characterStats[Stat::Hp].initValue = 1;
    run.Hero()->characterStats[Stat::Hp].currentValue = 1;
  }
  ASSERT_TRUE(run.PlayUntil([&] { return GetParam().moment(run); }, 120));
  const int puzzles = run.PuzzlesPlayed();
  GameSignal::Battle().OnEndBattle.Dispatch();
  run.h.StepSeconds(4);
  EXPECT_FALSE(run.mode->Loop().IsRunning());
  EXPECT_EQ(run.PuzzlesPlayed(), puzzles);
  EXPECT_EQ(run.LeftOnTheField(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeavingTheBattle,
    ::testing::Values(LeaveCase{"DuringTheFirstRoadScroll", false,
                                [](ChapterRun& r) {
                                  return r.mode->CurrentBattleState() ==
                                         ropefall::BattleState::Move;
                                }},
                      LeaveCase{"DuringTheReviveRestart", true,
                                [](ChapterRun& r) { return r.mode->IsRevived(); }},
                      LeaveCase{"DuringTheNextWaveDelay", false,
                                [](ChapterRun& r) { return r.mode->HasPendingContinuation(); }},
                      LeaveCase{"WhileTheBallsFlyIntoTheCup", false,
                                [](ChapterRun& r) {
                                  return r.mode->ballBattleController &&
                                         r.mode->ballBattleController->IsFlying();
                                }},
                      LeaveCase{"DuringThePuzzle", false,
                                [](ChapterRun& r) {
                                  return r.mode->CurrentBattleState() ==
                                         ropefall::BattleState::Puzzle;
                                }}),
    test::RowName());

}  // namespace
