// The controller's counts, its battle begin, its choice of maps, the receiver's sound and
// pulse, and the ways a puzzle ends: by the balls coming to rest, early during the pour, or
// with the battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/front/GamePuzzleFront.h"
#include "data/equipment/EquipmentModel.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/AudioSettings.h"
#include "foundation/content/SceneName.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/SOMapPuzzleData.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::CharacterStatType;
using ropefall::GamePuzzleController;

// Every total the puzzle announces, in order.
struct Totals {
  std::vector<int> heard;
  void OnTotal(int total) { heard.push_back(total); }
  // Registers this very object, so a copy would hear nothing. Tests that set up an old total call
  // it afterwards, which keeps that setup out of the list they compare.
  void Listen() {
    ropefall::GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.AddListener(this, &Totals::OnTotal);
  }
};

// Pads the number to two digits, so 3 loads maps/Map03 and 12 loads maps/Map12.
std::shared_ptr<eng::Prefab> Map(int index) {
  return eng::AssetDatabase::Get().Load<eng::Prefab>(
      "maps/Map" + std::string(index < 10 ? "0" : "") + std::to_string(index));
}

struct CupRow {
  const char* name;
  int base;
  float ballBaseInCup;  // the stat sheet's initial value
  float moreBall;       // the hero's live value
  int expected;
};

// FractionsTruncated tells the two ways of rounding apart: 5 + 2 + 1 is 8, while cutting the sum
// 9.6 once would give 9. In the negative row -1.5 becomes -1, which leaves 4; rounding down would
// leave 3.
const CupRow kCups[] = {
    {"BaseOnly", 5, 0, 0, 5},
    {"FractionsTruncated", 5, 2.9f, 1.7f, 8},
    {"NegativeTruncatedTowardZero", 5, -1.5f, 0, 4},
    {"BigSheet", 3, 10, 0.99f, 13},
};

class CupAmount : public ::testing::TestWithParam<CupRow> {};

// The three parts come from different places: the controller's own field, the stat sheet's initial
// value and the hero's live stat. All are set before InitAmountBall, which computes the cup from
// them.
TEST_P(CupAmount, BasePlusSheetPlusHeroEachTruncated) {
  test::Harness harness;
  test::GameDataScene data(harness, true);
  test::PuzzleRig rig(harness);
  rig.Battle().SetStats({{CharacterStatType::MoreBall, GetParam().moreBall}});
  ropefall::TotalStatInfo::statHero()[CharacterStatType::BallBaseInCup].initValue =
      GetParam().ballBaseInCup;
  rig.Puzzle()->amountBallPuzzle = GetParam().base;
  rig.Puzzle()->InitAmountBall();
  EXPECT_EQ(rig.Puzzle()->AmountBallPuzzle(), GetParam().expected);
  // Balls added later go on top of the computed amount, so they must come after InitAmountBall.
  rig.Puzzle()->AddBallPuzzle(7);  // battle balls flown into the cup
  EXPECT_EQ(rig.Puzzle()->AmountBallPuzzle(), GetParam().expected + 7);
}

INSTANTIATE_TEST_SUITE_P(Stats, CupAmount, ::testing::ValuesIn(kCups), test::RowName());

// The total goes 40, then 40 - 15 = 25, then stops at 0 instead of going to -75. The listener
// hears each of the three changes once, the stopped one included.
TEST(PuzzleTotal, UsingMoreThanTheTotalLeavesZeroAndSaysSo) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  Totals totals;
  totals.Listen();
  rig.Puzzle()->BuffBallPuzzle(40);
  rig.Puzzle()->UseBall(15);
  rig.Puzzle()->UseBall(100);
  EXPECT_EQ(GamePuzzleController::TotalBallPuzzle(), 0);
  EXPECT_EQ(totals.heard, (std::vector<int>{40, 25, 0}));
}

TEST(PuzzleBattleBegin, CampaignAddsTheChapterStartThenTheTycoonSet) {
  test::Harness harness;
  test::GameDataScene data(harness, true);
  auto* equipment = data.Add(std::make_shared<ropefall::SOEquipmentData>());
  // The set needs a piece in each of the five slots, numbered 0 to 4 in the equipment type.
  for (int slot = 0; slot < 5; ++slot) {
    equipment->PlayerEquipmentInfo().AddEquipment(
        ropefall::EquipmentModel(0, static_cast<ropefall::EquipmentType>(slot),
                                 ropefall::EquipmentSetType::Tycoon, ropefall::RarityType::Rare));
    // The piece just added is the last in the list, and its id is read back from there because
    // equipping goes by the stored id.
    equipment->Equip(equipment->PlayerEquipmentInfo().equipmentsHad.back().id);
  }
  // If the set were incomplete, the second total would be missing for a reason that has nothing to
  // do with the controller.
  ASSERT_TRUE(equipment->IsEnoughSet(ropefall::EquipmentSetType::Tycoon));
  test::PuzzleRig rig(harness);
  ropefall::TotalStatInfo::statHero()[CharacterStatType::ExtraBallsOnChapterStart].initValue =
      12.8f;
  rig.Puzzle()->BuffBallPuzzle(99);  // the last run's total is gone
  Totals totals;
  totals.Listen();
  ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
  // The chapter start of 12.8 is cut to 12 and announced first; the set then adds 500, which makes
  // 512. Neither number contains the old 99.
  EXPECT_EQ(totals.heard, (std::vector<int>{12, 512}));
}

struct ModeRow {
  const char* name;
  ropefall::BattleModeType mode;
  std::vector<int> heard;
};

// The expected lists separate an announced zero from silence: a campaign without stats still
// announces 0, while a battle without a mode announces nothing.
const ModeRow kModes[] = {
    {"CampaignWithoutTheSetAddsTheChapterStartEvenWhenZero",
     ropefall::BattleModeType::CampaignMode,
     {0}},
    {"BossAddsTheBossItemsBalls", ropefall::BattleModeType::BossBattleMode, {250}},
    {"NoModeAddsNothing", ropefall::BattleModeType::None, {}},
};

class PuzzleBattleMode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(PuzzleBattleMode, BeginsTheRunsTotal) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  rig.Battle().mode = GetParam().mode;
  // Set for every row, so that the mode alone decides whether the boss balls count.
  rig.Battle().bossBalls = 250;
  // Leaves a total from an earlier run, which the battle's begin has to clear in every mode.
  rig.Puzzle()->BuffBallPuzzle(99);
  Totals totals;
  totals.Listen();
  ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
  EXPECT_EQ(totals.heard, GetParam().heard);
  // In the row without a mode nothing is heard, yet the old 99 must be gone: the total is cleared
  // without an announcement. In the other rows the last total heard is the one kept.
  EXPECT_EQ(GamePuzzleController::TotalBallPuzzle(),
            GetParam().heard.empty() ? 0 : GetParam().heard.back());
  // The camera waits at the battle, the cup is hidden.
  EXPECT_FLOAT_EQ(rig.MainCamera()->GetTransform()->Position().y,
                  rig.Puzzle()->posCamBattle->Position().y);
  EXPECT_FALSE(rig.Puzzle()->cupBallView->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, PuzzleBattleMode, ::testing::ValuesIn(kModes), test::RowName());

// The very first battle takes two maps, one to warm up and one to play, while later battles take
// one. The number of maps left in the deck shows which path ran.
TEST(PuzzleMaps, TheFirstBattleWarmsUpThenPreSpawnsBelowTheBattle) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  rig.UseMaps({Map(1), Map(2), Map(3)});
  ASSERT_TRUE(rig.Puzzle()->IsFirstPlay);
  rig.BeginBattle();
  EXPECT_FALSE(rig.Puzzle()->IsFirstPlay);
  ropefall::MapPuzzleInfo* map = rig.Map();
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->GetGameObject()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(map->GetTransform()->Position().y, -50);
  EXPECT_EQ(map->GetTransform()->Parent(), rig.Puzzle()->mapPuzzleHolder.Get());
  // The warm-up map and the first real one both came from this battle's list.
  EXPECT_EQ(rig.Puzzle()->MapDeck().Left().size(), 1u);
  // A returned map may stay under the holder as a hidden child, so only the active children are
  // counted.
  int shown = 0;
  for (int i = 0; i < rig.Puzzle()->mapPuzzleHolder->GetGameObject()->ChildCount(); ++i)
    if (rig.Puzzle()->mapPuzzleHolder->GetGameObject()->ChildAt(i)->ActiveSelf()) ++shown;
  EXPECT_EQ(shown, 1) << "the warm-up map was not returned";

  // A later battle pre-spawns at once.
  rig.Puzzle()->OnEndBattle();
  rig.BeginBattle();
  EXPECT_TRUE(rig.Map());
  // The deck was filled again from all three maps and gave out one. Had it gone on from the single
  // map left by the first battle, it would now be empty.
  EXPECT_EQ(rig.Puzzle()->MapDeck().Left().size(), 2u);
}

// The false passed to the rig puts the player before the rope step. Three spawns in a row from a
// list of three maps would bring up another map if the tutorial map were used only once.
TEST(PuzzleMaps, BeforeTheTutorialsRopeStepEveryPuzzleGetsTheTutorialMap) {
  test::Harness harness;
  test::PuzzleRig rig(harness, false);
  auto tutorial = Map(1);
  rig.UseMaps({tutorial, Map(2), Map(3)});
  rig.BeginBattle();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(rig.Map());
    // Only the beginning of the name is compared, so whatever an instance has after the prefab's
    // name does not matter.
    EXPECT_EQ(rig.Map()->GetGameObject()->Name().rfind("Map01", 0), 0u)
        << rig.Map()->GetGameObject()->Name();
    rig.Puzzle()->SpawnMapPuzzle();
  }
}

TEST(PuzzleReceiver, TwoArrivalsInATenthOfASecondGiveOneSoundAndOnePulseButBothCount) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  auto* audio = ropefall::AudioManager::Instance();
  // Gives the audio manager an entry for the receiver's sound. The pulse comes only together with
  // that sound, as the end of the test shows, so the entry has to exist before the first ball is
  // counted.
  audio->audioInfos.emplace_back();
  audio->audioInfos.back().type = ropefall::AudioType::SFX_BallsReceiver;
  harness.StepSeconds(0.5);
  eng::Haptics& haptics = eng::Platform::Get().GetHaptics();
  // The platform's count is not assumed to start at zero, so every check compares with this value.
  const uint64_t pulses = haptics.PulseCount();
  rig.Puzzle()->CountBall();
  // Half of the tenth of a second: the second ball falls inside the gap, so it is counted without
  // a new sound or pulse.
  harness.StepSeconds(0.05);
  rig.Puzzle()->CountBall();
  EXPECT_EQ(haptics.PulseCount(), pulses + 1);
  EXPECT_EQ(GamePuzzleController::TotalBallPuzzle(), 2);
  // Now 0.25 seconds after the first sound, well past the gap, so the third ball is heard and felt
  // again.
  harness.StepSeconds(0.2);
  rig.Puzzle()->CountBall();
  EXPECT_EQ(haptics.PulseCount(), pulses + 2);
  EXPECT_EQ(rig.Puzzle()->CountBallCollected(), 3);
  // Sound off: no sound, so no pulse either.
  ropefall::AudioSettings::Instance()->isSoundOn.SetValue(false);
  // Waits out the gap once more, so that the sound setting is the only thing that can hold the
  // pulse back.
  harness.StepSeconds(0.2);
  rig.Puzzle()->CountBall();
  EXPECT_EQ(haptics.PulseCount(), pulses + 2);
}

// The pour of a puzzle on the tutorial map, with the battle's state callback counted.
class PuzzleEnd : public ::testing::Test {
 protected:
  PuzzleEnd() : rig(harness) {
    rig.UseMaps({Map(1)});
    rig.BeginBattle();
    puzzle = rig.Puzzle();
  }
  // Starts the pour and hands over the callback that puts the battle into its puzzle state. It
  // captures pointers into the fixture, which outlives the puzzle's run. The count stays at 0 when
  // the puzzle ends before the pour is over.
  void Begin() {
    test::FakePuzzleBattle* battle = &rig.Battle();
    int* states = &stateCalls;
    puzzle->InitPuzzle([battle, states] {
      ++*states;
      battle->puzzleState = true;
    });
  }
  // Steps until at least three balls are out and the pour is still running, for at most 600 steps.
  // The tests that cut in on a pour assert it, since without it they would be checking a puzzle
  // not yet begun or already poured.
  bool PourUnderWay() {
    return harness.StepUntil([this] { return puzzle->IsPouring() && puzzle->Balls().size() >= 3; },
                             60 * 10);
  }

  test::Harness harness;
  test::PuzzleRig rig;
  GamePuzzleController* puzzle = nullptr;
  int stateCalls = 0;
};

// No rope is cut here, and that is the point: eight seconds at rest are far more than the two that
// end a puzzle after a cut, yet no end becomes pending.
TEST_F(PuzzleEnd, BallsAtRestOnUncutRopesNeverEndThePuzzle) {
  Begin();
  ASSERT_TRUE(harness.StepUntil([this] { return stateCalls == 1; }, 60 * 20));
  harness.StepSeconds(8);
  EXPECT_FALSE(puzzle->IsEndPending());
  EXPECT_EQ(rig.Battle().handBacks, 0);
  EXPECT_EQ(puzzle->CurrentPhase(), GamePuzzleController::Phase::Play);
}

TEST_F(PuzzleEnd, BallsLeftRestingAfterACutEndItTwoSecondsLater) {
  // A bar across the board under the rope keeps every ball from the receiver.
  auto bar = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/puzzle/Bar");
  Begin();
  ASSERT_TRUE(harness.StepUntil([this] { return stateCalls == 1; }, 60 * 20));
  // The bar goes in after the pour, as a child of the map, below the rope that still holds the
  // balls. It is stretched sideways only, to a scale of 4.9.
  eng::GameObject* floor = bar->Instantiate(eng::Vec3{0, 1.5f, 0}, 0, rig.Map()->GetTransform());
  floor->GetTransform()->SetLocalScale({4.9f, 1, 1});
  harness.Step(2);
  ASSERT_EQ(rig.CutEveryRope(), 1);
  // The limit leaves time for the balls to fall and settle before the two seconds at rest begin.
  ASSERT_TRUE(rig.WaitForHandBack(20));
  // With nothing collected, the end can only have come from the balls at rest.
  EXPECT_EQ(puzzle->CountBallCollected(), 0);
  EXPECT_EQ(rig.Battle().handBacks, 1);
}

// The end is first pending and only later hands the battle back, so the test looks at both
// moments: the pending flag right after the check, then the stopped pour and the empty ball list
// after the hand-back.
TEST_F(PuzzleEnd, AnEndDuringThePourStopsItAndReturnsTheBalls) {
  Begin();
  ASSERT_TRUE(PourUnderWay());
  // Balls held count as at rest: with all of them held, a check passes mid-pour.
  for (const auto& ball : puzzle->Balls()) ball->SetLock(true);
  puzzle->CheckEndPuzzle();
  ASSERT_TRUE(puzzle->IsEndPending());
  puzzle->CheckEndPuzzle();  // a second pass leaves the pending end alone
  ASSERT_TRUE(rig.WaitForHandBack(10));
  EXPECT_FALSE(puzzle->IsPouring());
  EXPECT_TRUE(puzzle->Balls().empty());
  EXPECT_EQ(stateCalls, 0) << "the battle entered its puzzle state after the end";
  // Gives a late callback or a second hand-back time to show itself.
  harness.StepSeconds(5);
  EXPECT_EQ(rig.Battle().handBacks, 1);
  EXPECT_EQ(stateCalls, 0);
}

TEST_F(PuzzleEnd, EndingTheBattleDuringThePourStopsEverythingAndKeepsTheCup) {
  Begin();
  ASSERT_TRUE(PourUnderWay());
  // Copies the list, because ending the battle empties the controller's own. The map is kept for
  // the same reason: the rig no longer gives one afterwards.
  std::vector<eng::Ref<ropefall::BallPuzzle>> poured = puzzle->Balls();
  eng::Ref<ropefall::MapPuzzleInfo> map = rig.Map();
  puzzle->OnEndBattle();
  EXPECT_FALSE(puzzle->IsPouring());
  EXPECT_TRUE(puzzle->Balls().empty());
  // The balls are switched off rather than destroyed, so they can still be asked for their state
  // here.
  for (const auto& ball : poured) EXPECT_FALSE(ball->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(map->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(rig.Map());
  EXPECT_TRUE(puzzle->cupBallView->ActiveSelf());
  // Long enough for anything left of the pour or of a pending end to run. Neither the puzzle state
  // nor a hand-back may follow, since the battle itself is over.
  harness.StepSeconds(6);
  EXPECT_EQ(stateCalls, 0);
  EXPECT_EQ(rig.Battle().handBacks, 0);
}

// Ends the puzzle during the pour, with every ball held, so none has reached the receiver and the
// total comes from the wave-end effect alone.
TEST_F(PuzzleEnd, TheEndAppliesTheWaveEndEffects) {
  test::GameDataScene data(harness);
  auto* equipment = data.Add(std::make_shared<ropefall::SOEquipmentData>());
  for (int slot = 0; slot < 5; ++slot) {
    equipment->PlayerEquipmentInfo().AddEquipment(
        ropefall::EquipmentModel(0, static_cast<ropefall::EquipmentType>(slot),
                                 ropefall::EquipmentSetType::Hunter, ropefall::RarityType::Rare));
    equipment->Equip(equipment->PlayerEquipmentInfo().equipmentsHad.back().id);
  }
  rig.Battle().SetStats({{CharacterStatType::ExtraBallsOnWaveEnd, 3.7f},
                         {CharacterStatType::HealHpOnWaveEnd, 0.25f},
                         {CharacterStatType::CritChance, 0.1f}});
  Begin();
  ASSERT_TRUE(PourUnderWay());
  for (const auto& ball : puzzle->Balls()) ball->SetLock(true);
  puzzle->CheckEndPuzzle();
  ASSERT_TRUE(rig.WaitForHandBack(10));
  // The 3.7 balls are cut to 3, while the heal of 0.25 is passed on as it is. With the five Hunter
  // pieces worn, the crit chance goes from 0.1 to 0.12.
  EXPECT_EQ(GamePuzzleController::TotalBallPuzzle(), 3);
  EXPECT_EQ(rig.Battle().heals, std::vector<float>{0.25f});
  EXPECT_FLOAT_EQ(rig.Battle().stats[CharacterStatType::CritChance].currentValue, 0.12f);
}

}  // namespace

namespace {

// The battle plays the puzzle through its front while the controller is enabled.
TEST(PuzzleScene, TheBattleSeesThePuzzleWhileTheControllerIsEnabled) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  // Held as the interface the battle uses. The calls below go in through it and are read back on
  // the controller, which shows that both are the same puzzle.
  ropefall::IGamePuzzle* seen = ropefall::GamePuzzleFront::Current();
  ASSERT_NE(seen, nullptr);
  rig.Puzzle()->BuffBallPuzzle(7);
  EXPECT_EQ(seen->TotalBallPuzzle(), 7);
  EXPECT_EQ(seen->AmountBallPuzzleBegin(), GamePuzzleController::AmountBallPuzzleBegin());
  seen->InitAmountBall();
  seen->AddBallPuzzle(3);
  EXPECT_EQ(rig.Puzzle()->AmountBallPuzzle(), GamePuzzleController::AmountBallPuzzleBegin() + 3);
  // Disabling the controller's object withdraws it from the front, so the battle finds no puzzle;
  // enabling it puts the same one back.
  rig.Puzzle()->GetGameObject()->SetActive(false);
  EXPECT_EQ(ropefall::GamePuzzleFront::Current(), nullptr);
  rig.Puzzle()->GetGameObject()->SetActive(true);
  EXPECT_EQ(ropefall::GamePuzzleFront::Current(), seen);
}

TEST(PuzzleScene, TheMainSceneCarriesThePuzzleWithEveryValueSet) {
  test::Harness harness;
  test::LogCapture log;
  // The content root has to point at the game's own content before the scene is asked for. The log
  // is captured even earlier, so that errors while loading are seen too.
  eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
  ASSERT_TRUE(harness.GetEngine().Scenes().LoadScene(ropefall::SceneName::MAIN_SCENE));
  harness.Step();
  for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, eng::LogLevel::Error) << line;
  GamePuzzleController* puzzle = GamePuzzleController::Existing();
  ASSERT_NE(puzzle, nullptr);
  // These references are set in the scene, not in code, so a lost one shows up only when the real
  // scene is loaded.
  EXPECT_TRUE(puzzle->ballPuzzle && puzzle->cupBallView && puzzle->posInitBall &&
              puzzle->txtNumberBallInCup && puzzle->ballPuzzleHolder && puzzle->mapPuzzleHolder &&
              puzzle->posCamBattle && puzzle->objDescriptPuzzle &&
              puzzle->lineRendererForRopeSweep);
  ASSERT_TRUE(puzzle->soMapPuzzleData);
  EXPECT_GE(puzzle->soMapPuzzleData->Count(), 16);
  EXPECT_FALSE(puzzle->ballPuzzle->GetGameObject()->ActiveSelf()) << "the template plays";
  // Its physics settings are the game's.
  EXPECT_EQ(eng::Physics2D::NameToLayer("BallThrown"), 6);
  EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(eng::Physics2D::NameToLayer("BallSensor"),
                                                      eng::Physics2D::NameToLayer("Ball")));
}

}  // namespace
