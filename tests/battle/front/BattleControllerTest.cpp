/*
 * Checks the controller that holds the battle modes, wakes the selected one and answers for it to
 * the rest of the game. The fixture lists two inactive modes with settable wave counters, installs
 * the controller and only then activates it. Tests select a mode, change its counters or dispatch
 * a battle signal, and read the answers through the controller or through BattleFront and
 * PuzzleBattle, whose Current is null once the controller's object is inactive.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/BattleFront.h"
#include "battle/front/BossBattleInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "puzzle/links/PuzzleBattle.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BattleController;
using ropefall::BattleModeType;

// A mode that counts the battle begins it hears.
class CountingMode : public test::TestBattleMode {
 public:
  // Counts calls rather than keeping a flag, so a handler added twice would show as 2 after one
  // dispatch.
  int begins = 0;
  void OnBeginBattle() override { ++begins; }
};

class BattleFrontTest : public ::testing::Test {
 protected:
  // The scene is built on the harness, so h has to stay declared before data: members are
  // constructed in the order of their declaration.
  BattleFrontTest() : data(h) {
    eng::GameObject* go = eng::GameObject::Create("Battle");
    // Kept inactive while it is wired, so that activation finds the mode list filled and the
    // instance installed.
    go->SetActive(false);
    controller = go->AddComponent<BattleController>();
    campaign = AddMode("Campaign");
    boss = AddMode("Boss");
    // The order matters: before any selection the first entry, here the campaign, answers the wave
    // getters.
    controller->gameModeInfos = {{BattleModeType::CampaignMode, campaign},
                                 {BattleModeType::BossBattleMode, boss}};
    BattleController::InstallInstance(controller);
    go->SetActive(true);
  }
  CountingMode* AddMode(const char* name) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->GetTransform()->SetParent(controller->GetTransform(), false);
    // Switched off before the component is added, so the mode is not live until the controller
    // selects it.
    go->SetActive(false);
    return go->AddComponent<CountingMode>();
  }
  test::Harness h;
  test::GameDataScene data;
  BattleController* controller = nullptr;
  CountingMode* campaign = nullptr;
  CountingMode* boss = nullptr;
};

TEST_F(BattleFrontTest, BeforeAnySelectionTheGettersAnswerForTheFirstListedMode) {
  // Only the campaign gets numbers of its own, so 4 and 9 show that the answer came from the first
  // entry.
  campaign->wave = 4;
  campaign->totalWave = 9;
  EXPECT_EQ(controller->currentModeType(), BattleModeType::None);
  EXPECT_EQ(controller->CurrentWave(), 4);
  EXPECT_EQ(controller->TotalWave(), 9);
  EXPECT_EQ(BattleController::CurrentHero(), nullptr);
  EXPECT_EQ(controller->LoseCount(), 0);
  controller->UpdateLoseCount();
  EXPECT_EQ(controller->LoseCount(), 1);
}

TEST_F(BattleFrontTest, OnlyTheSelectedModeHearsTheBattleAndReselectingAddsItsHandlersOnce) {
  controller->SetCurrentModeType(BattleModeType::BossBattleMode);
  // The second selection of the same mode must not subscribe it again, or the single dispatch
  // below would count 2.
  controller->SetCurrentModeType(BattleModeType::BossBattleMode);
  ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
  EXPECT_EQ(boss->begins, 1);
  EXPECT_EQ(campaign->begins, 0);
  EXPECT_FALSE(campaign->GetGameObject()->ActiveSelf());
  // Switching has to silence the old mode too: after the second dispatch the boss still stands at
  // 1.
  controller->SetCurrentModeType(BattleModeType::CampaignMode);
  ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
  EXPECT_EQ(campaign->begins, 1);
  EXPECT_EQ(boss->begins, 1);
  EXPECT_EQ(ropefall::BattleFront::CurrentModeType(), BattleModeType::CampaignMode);
}

// The mode selected in the controller comes first, then the mode it is asked about.
struct ValidCase {
  const char* name;
  BattleModeType selected, asked;
  bool want;
};

class ModeValid : public BattleFrontTest, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(ModeValid, NoneIsValidWhateverTheMode) {
  controller->SetCurrentModeType(GetParam().selected);
  EXPECT_EQ(controller->IsModeValid(GetParam().asked), GetParam().want);
}

// Asking for None passes while the campaign is selected, whereas a different named mode fails.
INSTANTIATE_TEST_SUITE_P(Table, ModeValid,
                         ::testing::Values(ValidCase{"NoneInCampaign", BattleModeType::CampaignMode,
                                                     BattleModeType::None, true},
                                           ValidCase{"SameMode", BattleModeType::CampaignMode,
                                                     BattleModeType::CampaignMode, true},
                                           ValidCase{"OtherMode", BattleModeType::CampaignMode,
                                                     BattleModeType::BossBattleMode, false}),
                         test::RowName());

// The wave is an index from 0, so the last of six waves is 5.
struct WaveCase {
  const char* name;
  int wave, total;
  bool wantFinal;
  float wantProgress;
};

class WaveProgress : public BattleFrontTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveProgress, IsTheWaveIndexOverTheWaves) {
  // Selected before the counters are set, because both questions are answered from the selected
  // mode.
  controller->SetCurrentModeType(BattleModeType::CampaignMode);
  campaign->wave = GetParam().wave;
  campaign->totalWave = GetParam().total;
  EXPECT_EQ(BattleController::IsFinalWave(), GetParam().wantFinal);
  EXPECT_FLOAT_EQ(controller->ProgressWave(), GetParam().wantProgress);
}

// The final wave is the one where index + 1 equals the total: 5 + 1 = 6. Progress is the index
// over the total, so it is 5/6 there and not 1, and a battle of one wave is final at progress 0.
INSTANTIATE_TEST_SUITE_P(Table, WaveProgress,
                         ::testing::Values(WaveCase{"FirstOfSix", 0, 6, false, 0},
                                           WaveCase{"LastOfSix", 5, 6, true, 5.f / 6},
                                           WaveCase{"TheBossesOneWave", 0, 1, true, 0}),
                         test::RowName());

TEST_F(BattleFrontTest, GameDataSeesTheBattleWhileTheFrontLives) {
  ASSERT_NE(ropefall::BattleFront::Current(), nullptr);
  // Deactivating is enough to withdraw the battle; the object itself is not destroyed.
  controller->GetGameObject()->SetActive(false);
  EXPECT_EQ(ropefall::BattleFront::Current(), nullptr);
}

TEST_F(BattleFrontTest, ThePuzzleSeesTheSelectedModeWhileTheFrontLives) {
  // Fetched before any mode is selected and kept through the test: its answers follow later
  // selections and state changes, so it holds no copy of the mode.
  ropefall::IPuzzleBattle* battle = ropefall::PuzzleBattle::Current();
  ASSERT_NE(battle, nullptr);
  controller->SetCurrentModeType(BattleModeType::BossBattleMode);
  boss->wave = 0;
  boss->totalWave = 1;
  EXPECT_EQ(battle->CurrentModeType(), BattleModeType::BossBattleMode);
  EXPECT_EQ(battle->TotalWave(), 1);
  EXPECT_FALSE(battle->IsPuzzleState());
  // Set on the mode itself, not through the controller; the puzzle's view reads it from there.
  boss->SetBattleState(ropefall::BattleState::Puzzle);
  EXPECT_TRUE(battle->IsPuzzleState()) << "ropes can be cut now";
  EXPECT_TRUE(ropefall::PuzzleBattle::IsFinalWave());
  EXPECT_EQ(battle->HeroStats(), nullptr) << "no hero on the field";
  EXPECT_EQ(battle->HeroTransform(), nullptr);
  battle->HealHero(0.5f);  // nobody to heal, nothing happens
  EXPECT_EQ(battle->BossBallPuzzleBegin(), 300) << "no boss is selected";
  ropefall::SOBossBattleItem item;
  item.ballPuzzleBegin = 120;
  ropefall::BossEvent::InstallItem(&item);
  EXPECT_EQ(battle->BossBallPuzzleBegin(), 120) << "the selected boss's starting balls";
  // The item lives on this test's stack, so it is uninstalled before it goes out of scope.
  ropefall::BossEvent::InstallItem(nullptr);
  controller->GetGameObject()->SetActive(false);
  EXPECT_EQ(ropefall::PuzzleBattle::Current(), nullptr);
}

}  // namespace
