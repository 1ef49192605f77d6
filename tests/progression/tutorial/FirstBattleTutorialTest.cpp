/*
 * Checks the first battle's tutorial from two sides. Table rows first combine the saved state with
 * the rope step's flag and ask the map deck whether it still deals only the tutorial map. Scene
 * tests then open the game, tap the fight button and follow the talk, the hand over the rope, the
 * cut and the delayed save, or end the battle early and expect a fresh start. In those tests
 * Open() has to come first: it sets the chapter before the scene loads and fetches the tutorial
 * that the other helpers read.
 */
#include "progression/tutorial/TutorialBeginTheGame.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/rope/Rope.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/spells/SpellsPopup.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/controller/PuzzleMapDeck.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/RopeSweepCut.h"
#include "puzzle/maps/SOMapPuzzleData.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/RopeCutter.h"
#include "tests/support/RowNames.h"
#include "tests/support/ShellRun.h"
#include "ui/popups/UIPopup.h"

namespace progressiontest {
namespace {

using ropefall::BattleController;
using ropefall::BattleState;
using ropefall::LocalStorageUtils;
using ropefall::TutBeginGameType;
using ropefall::TutorialBeginGameData;
using ropefall::TutorialBeginTheGame;

// --- the steps, the saved state and the map choice they unlock ----------------------------------

struct RopeStepCase {
  const char* name;
  // Whether a tutorial component exists. Without one there is no step flag to ask, and only the
  // saved value can decide.
  bool withData;
  int saved;          // "TutBeginGame"
  bool ropeStepDone;  // the second step's flag in memory
  bool expectDone;
};

// With the tutorial present, either the step's flag or a saved 1 is enough; the third row has the
// saved value alone.
const RopeStepCase kRopeStep[] = {
    {"NothingDoneKeepsTheTutorialMap", true, 0, false, false},
    {"TheRopeStepDoneOpensRandomMaps", true, 0, true, true},
    {"TheWholeTutorialSavedOpensRandomMaps", true, 1, false, true},
    {"WithoutTheTutorialTheSavedStateDecidesNotDone", false, 0, false, false},
    {"WithoutTheTutorialTheSavedStateDecidesDone", false, 1, false, true},
};

class RopeStepTest : public ::testing::TestWithParam<RopeStepCase> {
 protected:
  test::Harness h;
};

TEST_P(RopeStepTest, TheTutorialMapStaysUntilTheRopeStepIsDone) {
  const RopeStepCase& c = GetParam();
  LocalStorageUtils::SetInt(TutorialBeginGameData::Key, c.saved);
  auto data = eng::AssetDatabase::Get().Load<TutorialBeginGameData>("data/tutorial/TutBeginGame");
  ASSERT_NE(data, nullptr);
  // The second step is indexed below, so a shorter list has to stop the test here.
  ASSERT_GE(data->stepInfos.size(), 2u);
  EXPECT_EQ(data->stepInfos[0].tutorialType, TutBeginGameType::Intro);
  EXPECT_EQ(data->stepInfos[1].tutorialType, TutBeginGameType::CutRope);
  // Marks the step in memory only: the saved value stays 0 in the second row, which shows that the
  // flag suffices.
  if (c.ropeStepDone) data->stepInfos[1].MarkComplete();
  if (c.withData) {
    eng::GameObject* go = eng::GameObject::Create("Tutorial");
    // The object stays inactive, yet RopeStepDone() has to find the tutorial on it; the second
    // row's flag can be reached in no other way.
    go->SetActive(false);
    go->AddComponent<TutorialBeginTheGame>()->tutorials = test::RefTo(data);
  }
  EXPECT_EQ(TutorialBeginTheGame::RopeStepDone(), c.expectDone);

  auto catalogue =
      eng::AssetDatabase::Get().Load<ropefall::SOMapPuzzleData>("data/puzzle/SOMapPuzzleData");
  ASSERT_NE(catalogue, nullptr);
  ropefall::PuzzleMapDeck deck;
  deck.Refill(catalogue.get());
  // A fixed seed deals the same maps on every run.
  eng::Random random(3);
  // The first map of the catalogue is the one the tutorial is played on.
  const auto tutorialMap = catalogue->mapPuzzleInfos.front().Shared();
  bool anyOther = false;
  // Before the rope step all four draws must give the tutorial map; afterwards one different map
  // is enough. The |= keeps drawing after a match, so each row takes four.
  for (int i = 0; i < 4; ++i)
    anyOther |=
        deck.Take(catalogue.get(), TutorialBeginTheGame::RopeStepDone(), random) != tutorialMap;
  EXPECT_EQ(anyOther, c.expectDone) << "the tutorial map every time until the rope step is done";
}

INSTANTIATE_TEST_SUITE_P(Cases, RopeStepTest, ::testing::ValuesIn(kRopeStep), test::RowName());

// --- in the main scene ---------------------------------------------------------------------------

class FirstBattleTutorialTest : public ::testing::Test {
 protected:
  void Open(int chapter = 0) {
    // Done before the scene opens, because the tutorial decides from the chapter whether to switch
    // itself off.
    ropefall::PlayerModel::PlayerCampaignInfo().ChangeLevelCampaign(chapter);
    ASSERT_TRUE(run.OpenMainScene());
    // The tests compare the tutorial's events, so analytics must be ready before the first one is
    // sent.
    ASSERT_TRUE(h.StepUntil([] {
      ropefall::AnalyticsService* service = ropefall::AnalyticsService::Instance();
      return service && service->IsInitialized();
    }));
    tutorial = TutorialBeginTheGame::Existing();
    ASSERT_NE(tutorial, nullptr);
  }
  // The fight button, tapped through the home tutorial's spotlight.
  void Fight() {
    h.StepSeconds(0.6);
    ASSERT_TRUE(h.Click("UI/Pager/Content/GamePlayScreen/WaitBattleZone/Fight"));
  }
  // Waits for the state instead of just comparing it, and returns false once maxFrames have
  // passed.
  bool StateIs(BattleState state, int maxFrames) {
    return h.StepUntil([state] { return BattleController::CurrentBattleState() == state; },
                       maxFrames);
  }
  bool Talking() const { return tutorial->talkObj && tutorial->talkObj->ActiveInHierarchy(); }
  std::string Talk() const {
    auto* text = tutorial->destinationTalkTxt.Get();
    return text ? text->Text() : "";
  }
  // Returns the event names in the order recorded, keeping those whose "type" parameter is this
  // tutorial's, so other events cannot disturb the comparison.
  std::vector<std::string> TutorialEvents() const {
    std::vector<std::string> out;
    auto* sandbox = dynamic_cast<sdk::SandboxAnalytics*>(&sdk::Analytics::Get());
    for (const sdk::AnalyticsEvent& e : sandbox->Events())
      for (const sdk::AnalyticsParameter& p : e.parameters)
        if (p.name == "type" && p.text == "TutBeginGame") out.push_back(e.name);
    return out;
  }

  void Screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ROPEFALL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    h.GetEngine().Render().RequestScreenshot(dir / (name + ".png"));
    // The request is served while a frame is drawn, so one step has to pass before the result can
    // be read.
    h.Step();
    ASSERT_TRUE(h.GetEngine().Render().LastScreenshot());
    EXPECT_TRUE(h.GetEngine().Render().LastScreenshot()->ok) << name;
  }

  // Declared first because run and cutter are both built on it; the cutter also steps it through
  // its callback so that a swipe spreads over frames.
  test::Harness h;
  test::ShellRun run{h};
  test::RopeCutter cutter{h.GetEngine().GetInput(), [this] { h.Step(); }};
  TutorialBeginTheGame* tutorial = nullptr;
};

TEST_F(FirstBattleTutorialTest, ATalkAtTheFightThenTheHandOverTheFirstRopeAndOneCutEndsIt) {
  Open();
  EXPECT_TRUE(tutorial->GetGameObject()->ActiveSelf());
  Fight();
  ASSERT_TRUE(StateIs(BattleState::Battle, 900));
  h.StepSeconds(0.3);
  EXPECT_TRUE(Talking());
  EXPECT_EQ(Talk(), "Monsters ahead! Let's go!");
  EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"tutorial_start"});
  h.StepSeconds(4);
  EXPECT_FALSE(Talking()) << "four seconds of talk";

  // A wait of up to 7200 frames, since the battle has to play through before the puzzle begins.
  ASSERT_TRUE(StateIs(BattleState::Puzzle, 60 * 120));
  h.Step(2);
  ropefall::MapPuzzleInfo* map = ropefall::GamePuzzleController::CurrentMapPuzzleInfo();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(TutorialBeginTheGame::RopeStepDone());
  ASSERT_TRUE(Talking());
  EXPECT_EQ(Talk(), "Swipe to cut the rope!");
  // The map itself carries the point where the bubble belongs, so the check holds if the map is
  // laid out anew.
  const eng::Vec3 spot = map->_posTutorial->Position();
  EXPECT_NEAR(tutorial->talkObj->GetTransform()->Position().x, spot.x, 1e-4f);
  EXPECT_NEAR(tutorial->talkObj->GetTransform()->Position().y, spot.y, 1e-4f);

  // The hand halfway between the rope's end and the point a third along it.
  ropefall::RopeSweepCut* cut = tutorial->ropeSweepCutTutorial.Get();
  ASSERT_NE(cut, nullptr);
  ASSERT_TRUE(cut->GetTransform()->IsChildOf(map->GetTransform())) << "a rope of the map in play";
  eng::Rope* rope = cut->Rope();
  const auto& elements = rope->Elements();
  const eng::Vec2 end = rope->ParticlePosition(elements.back().particle1);
  // Integer division picks the element: with 30 elements it is index 10, counted from the end
  // opposite to the one read above.
  const eng::Vec2 third = rope->ParticlePosition(elements[elements.size() / 3].particle1);
  std::vector<eng::GameObject*> hands;
  // Searches the scene by the clip being played, because the hand is not reached through the
  // tutorial. Exactly one may be playing it.
  for (eng::ClipAnimation* anim : eng::FindObjectsOfType<eng::ClipAnimation>())
    if (anim->IsPlaying("TutorialHandSwipe")) hands.push_back(anim->GetGameObject());
  ASSERT_EQ(hands.size(), 1u);
  // Finding the prefix at position 0 tests how the name starts and lets any suffix of the instance
  // pass.
  EXPECT_EQ(map->GetGameObject()->Name().rfind("Map01", 0), 0u)
      << "the tutorial map, not " << map->GetGameObject()->Name();
  h.StepSeconds(0.4);  // for a person to look at: the bubble and the hand mid-swipe
  Screenshot("tutorial_hand");
  EXPECT_NEAR(hands[0]->GetTransform()->Position().x, (end.x + third.x) / 2, 0.05f);
  EXPECT_NEAR(hands[0]->GetTransform()->Position().y, (end.y + third.y) / 2, 0.05f);

  eng::Camera* camera = ropefall::GamePuzzleController::Existing()->Camera();
  ASSERT_NE(camera, nullptr);
  ASSERT_GE(cutter.CutEveryRope(*camera, map), 1);
  h.Step();
  EXPECT_TRUE(TutorialBeginTheGame::RopeStepDone());
  EXPECT_FALSE(Talking());
  // The hand is only switched off, not destroyed, so the pointer taken earlier can still be asked.
  EXPECT_FALSE(hands[0]->ActiveInHierarchy()) << "back in the pool";
  EXPECT_EQ(LocalStorageUtils::GetInt(TutorialBeginGameData::Key, 0), 0) << "saved a second later";
  // Just past the one-second delay; the check before it shows that the save had not happened yet.
  h.StepSeconds(1.1);
  EXPECT_EQ(LocalStorageUtils::GetInt(TutorialBeginGameData::Key, 0), 1);
  EXPECT_FALSE(tutorial->GetGameObject()->ActiveSelf()) << "off for good";
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorial_start", "tutorial_complete"}));

  // The spell choice that follows the puzzle registers itself with the tutorial.
  ropefall::SpellsPopup* spells = nullptr;
  // The predicate also stores the popup it finds, so spells is set as soon as the wait succeeds.
  ASSERT_TRUE(h.StepUntil(
      [&] { return (spells = ropefall::UIPopup::GetView<ropefall::SpellsPopup>()) != nullptr; },
      60 * 90));
  // The popup exists before it has registered; one more frame gives it the chance.
  h.Step();
  EXPECT_EQ(tutorial->SpellsPopupTutorial.Get(), spells);
}

TEST_F(FirstBattleTutorialTest, LeavingTheFirstBattleEarlyShowsItAgainFromTheStartNextTime) {
  Open();
  Fight();
  ASSERT_TRUE(StateIs(BattleState::Battle, 900));
  h.StepSeconds(0.3);
  ASSERT_TRUE(Talking());
  // Sent directly instead of playing the battle to its end. The checks that follow step no frame,
  // so the tutorial has to stop within the dispatch.
  ropefall::GameSignal::Battle().OnEndBattle.Dispatch();
  EXPECT_FALSE(Talking());
  EXPECT_EQ(tutorial->CurrentStep(), nullptr);
  // Longer than the second a completed tutorial waits before saving, so a wrong save would have
  // landed by now.
  h.StepSeconds(2);
  // Stricter than reading the value with a default of 0, which could not tell a stored 0 from no
  // entry.
  EXPECT_FALSE(LocalStorageUtils::HasKey(TutorialBeginGameData::Key));
  EXPECT_TRUE(tutorial->GetGameObject()->ActiveSelf());

  ropefall::GameSignal::Battle().OnBeginBattle.Dispatch();
  h.StepSeconds(0.3);
  ASSERT_NE(tutorial->CurrentStep(), nullptr);
  EXPECT_EQ(tutorial->CurrentStep()->tutorialType, TutBeginGameType::Intro);
  // Two starts and no completion: the broken-off run must not be reported as finished.
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorial_start", "tutorial_start"}));
}

TEST_F(FirstBattleTutorialTest, APlayerPastTheFirstChapterNeverSeesIt) {
  // Chapters count from 0, so 1 is the second. Opening the scene is enough to save the tutorial as
  // done, without a battle.
  Open(1);
  EXPECT_EQ(LocalStorageUtils::GetInt(TutorialBeginGameData::Key, 0), 1);
  EXPECT_FALSE(tutorial->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(TutorialBeginTheGame::RopeStepDone());
}

}  // namespace
}  // namespace progressiontest
