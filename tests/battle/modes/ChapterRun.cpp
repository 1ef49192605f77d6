/*
 * Starts the game on its main scene with a prepared save and drives a battle frame by frame for
 * the tests. The constructor writes the save, loads the scene and finds the objects the other
 * methods use, so it has to finish first. A battle is then entered through the gameplay screen or
 * the resume popup, and PlayUntil advances it, cutting ropes and watching the turn loop. The
 * queries read the mode that is selected at the moment of the call, except the field check, which
 * starts from the campaign mode's scene root.
 */
#include "tests/battle/modes/ChapterRun.h"

#include "battle/front/BattleController.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/BossBattleMode.h"
#include "battle/modes/CampaingnMode.h"
#include "battle/texts/TextFly.h"
#include "data/player/PlayerModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "progression/home/ResumeBattlePopup.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/InstantPopups.h"
#include "ui/home/GamePlayScreen.h"
#include "ui/popups/UIPopup.h"

namespace test {

using ropefall::PlayerModel;

// The harness is the first member declared, so it exists before the rope cutter, which takes its
// input. The member listeners are in place before this body runs and miss nothing the scene sends
// while loading.
ChapterRun::ChapterRun(const std::filesystem::path& dataDir, int heroId, bool reviveOnDefeat,
                       int chapter, int savedWave, uint64_t seed)
    : h(test::HarnessOptions{.seed = seed}) {
  // The store is set before the first PlayerModel write, so that hero, chapter and wave land in
  // this folder, where a second run can find them.
  h.GetEngine().SetStore(eng::OpenPreferenceStore(dataDir));
  PlayerModel::PlayerCampaignInfo().ChangeHeroCurrent(heroId);
  // A negative chapter or wave leaves the saved value alone, which lets a second run on the same
  // folder resume what the first one stored.
  if (chapter >= 0) PlayerModel::PlayerCampaignInfo().ChangeLevelCampaign(chapter);
  if (savedWave >= 0) PlayerModel::PlayerCampaignProgressInfo().UpdateWave(savedWave);
  EXPECT_TRUE(h.GetEngine().Scenes().LoadScene("MainScene"));
  popups = eng::GameObject::Create("InstantPopups")->AddComponent<InstantPopups>();
  puzzle = eng::FindObjectOfType<ropefall::GamePuzzleController>(true);
  mode = eng::FindObjectOfType<ropefall::CampaingnMode>(true);
  screen = eng::FindObjectOfType<ropefall::GamePlayScreen>(true);
  boss = eng::FindObjectOfType<ropefall::BossBattleMode>(true);
  if (popups) popups->reviveOnDefeat = reviveOnDefeat;
  EXPECT_TRUE(h.StepUntil([] {
    ropefall::AnalyticsService* service = ropefall::AnalyticsService::Instance();
    return service && service->IsInitialized();
  }));
}

void ChapterRun::Fight() { Enter(ropefall::BattleModeType::CampaignMode); }

void ChapterRun::ContinueSavedRun() {
  // Listening starts before the click, or a battle that began at once would go uncounted.
  test::Heard<> begun(ropefall::GameSignal::Battle().OnBeginBattle);
  ASSERT_TRUE(h.StepUntil(
      [] { return ropefall::UIPopup::GetView<ropefall::ResumeBattlePopup>() != nullptr; }, 30));
  h.StepSeconds(0.5);  // its opening animation
  ASSERT_TRUE(h.Click("Overlay/PopupHolder/ResumeBattlePopup/Panel/Buttons/Continue"));
  EXPECT_TRUE(h.StepUntil([&] { return begun.Count() > 0; }, 300));
}

void ChapterRun::Enter(ropefall::BattleModeType modeType) {
  // A failed ASSERT returns from this function only: the calling test runs on, so it has to check
  // for itself that the battle is active.
  ASSERT_NE(screen, nullptr);
  test::Heard<> begun(ropefall::GameSignal::Battle().OnBeginBattle);
  screen->OnFightBtn(modeType, nullptr);
  EXPECT_TRUE(h.StepUntil([&] { return begun.Count() > 0; }, 300));
}

void ChapterRun::FightBoss(const ropefall::SOBossBattleItem& item) {
  ropefall::BossEvent::InstallItem(&item);
  Enter(ropefall::BattleModeType::BossBattleMode);
}

ropefall::BaseBattleMode* ChapterRun::Active() const {
  ropefall::BattleController* front = ropefall::BattleController::Instance();
  ropefall::BaseBattleMode* active = front ? front->CurrentBaseMode() : nullptr;
  // Falls back to the campaign mode while there is no controller or it has no current mode, so
  // PlayUntil always has a loop to look at.
  return active ? active : mode;
}

sdk::SandboxAnalytics& ChapterRun::Analytics() const {
  auto* sandbox = dynamic_cast<sdk::SandboxAnalytics*>(&sdk::Analytics::Get());
  EXPECT_NE(sandbox, nullptr);
  return *sandbox;
}

::testing::AssertionResult ChapterRun::PlayUntil(const std::function<bool()>& done,
                                                 double seconds) {
  const double end = eng::Time::TimeSinceStart() + seconds;
  // The condition is tested before the time limit and before any step: one that already holds
  // costs no frame, and one met on the last frame still passes.
  while (!done()) {
    if (eng::Time::TimeSinceStart() > end)
      return ::testing::AssertionFailure() << "not done after " << seconds << " s of game time";
    h.Step();
    if (cutRopes) cutter.AfterFrame();
    // Asked anew after every step, since the selected mode may change. A wait that began at 12 s
    // fails the run once game time passes 42 s.
    const auto wait = Active()->Loop().CurrentWait();
    if (wait.active && eng::Time::TimeSinceStart() - wait.since > kWatchdogSeconds)
      return ::testing::AssertionFailure()
             << "the turn loop waited " << kWatchdogSeconds << " s for " << wait.unit << ": "
             << (wait.attacked ? "" : "no OnCharacterAttacked ")
             << (wait.canAddTurn ? "" : "no OnCharacterCanAddTurn");
  }
  return ::testing::AssertionSuccess();
}

ropefall::BaseHeroCharacter* ChapterRun::Hero() const { return Active()->CurrentHero(); }

std::vector<std::string> ChapterRun::LeftOnTheField(bool risingTexts) const {
  std::vector<std::string> left;
  for (const char* holder : {"Heroes", "Enemies", "Bullets", "Vfx", "Road", "Balls/Dropped"}) {
    eng::Transform* t = mode->GetTransform()->Root()->Find(holder);
    // A holder the scene lacks counts as empty. Inactive children are skipped; an active one is
    // reported with its holder, as in "Enemies/Enemy_0".
    for (int i = 0; t && i < t->ChildCount(); ++i)
      if (eng::GameObject* go = t->GetChild(i)->GetGameObject();
          go->ActiveSelf() && (risingTexts || !go->GetComponent<ropefall::TextFly>()))
        left.push_back(std::string(holder) + "/" + go->Name());
  }
  return left;
}

}  // namespace test
