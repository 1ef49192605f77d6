/*
 * Starts the real main scene on a saved state and plays it by stepping the harness until a
 * condition holds. The constructor points storage at the caller's folder, loads the scene and adds
 * the bot. Fight or FightBoss then starts a battle, and PlayUntil carries it on, cutting ropes
 * after each step. Waiting is bounded by a frame count or by game time, so a stuck game ends in a
 * failed result and not in a hang.
 */
#include "tests/support/MainRoad.h"

#include "battle/front/BattleController.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/modes/BaseBattleMode.h"
#include "battle/modes/CampaingnMode.h"
#include "data/player/PlayerModel.h"
#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/content/SceneName.h"
#include "foundation/storage/BinaryStorageUtils.h"
#include "progression/spells/ItemSpellView.h"
#include "progression/spells/SpellsPopup.h"
#include "sdk/ads/AdNetwork.h"
#include "services/ads/AdsManager.h"
#include "services/ads/SandboxNetworkAds.h"
#include "tests/support/PopupBot.h"
#include "tests/support/ShellRun.h"
#include "ui/home/GamePlayScreen.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/home/UIManager.h"
#include "ui/popups/UIPopup.h"

namespace test {

namespace {
constexpr double kWatchdogSeconds = 30;
// Serves both as the button Fight clicks and as the sign in Home that the home screen is showing.
constexpr const char* kFight = "UI/Pager/Content/GamePlayScreen/WaitBattleZone/Fight";
}  // namespace

MainRoad::MainRoad(const std::filesystem::path& dataDir, int chapter, int savedWave) {
  // Content root, data folder and store are all set before the scene loads, so that its start-up
  // reads them. The store opened here replaces the in-memory one that the harness installed.
  eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
  ropefall::BinaryStorageUtils::SetDataFolder(dataDir);
  h.GetEngine().SetStore(eng::OpenPreferenceStore(dataDir));
  // A returning player: a first visit's spotlight would leave only the fight button to tap.
  ShellRun::PastTheFirstTutorial();
  // Written after the store is replaced, so the values land in the caller's folder. The default of
  // -1 leaves the saved state alone, while 0 is a real chapter or wave.
  if (chapter >= 0) ropefall::PlayerModel::PlayerCampaignInfo().ChangeLevelCampaign(chapter);
  if (savedWave >= 0) ropefall::PlayerModel::PlayerCampaignProgressInfo().UpdateWave(savedWave);
  EXPECT_TRUE(h.GetEngine().Scenes().LoadScene(ropefall::SceneName::MAIN_SCENE));
  // A UIManager may exist before it has chosen a panel, so both are required. The default limit is
  // 600 frames, which is 10 seconds at 1/60.
  EXPECT_TRUE(h.StepUntil([] {
    ropefall::UIManager* ui = eng::FindObjectOfType<ropefall::UIManager>();
    return ui && ui->SelectedPanel() >= 0;
  }));
  bot = eng::GameObject::Create("PopupBot")->AddComponent<PopupBot>();
}

void MainRoad::ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript script) {
  ropefall::AdsManager* manager = ropefall::AdsManager::Instance();
  // A failed assertion leaves only this function, and the calling test runs on.
  ASSERT_NE(manager, nullptr);
  for (ropefall::IAds* ads : manager->Networks())
    if (auto* sandbox = dynamic_cast<ropefall::SandboxNetworkAds*>(ads))
      if (auto* net =
              dynamic_cast<sdk::SandboxAdNetwork*>(&sdk::AdNetworks::Get(sandbox->networkName)))
        net->SetDefaultShow(script);
}

bool MainRoad::Fight() {
  if (!h.Click(kFight)) return false;
  return h.StepUntil(
      [this] {
        ropefall::CampaingnMode* mode = Mode();
        return mode && mode->IsBattleActive;
      },
      600);
}

bool MainRoad::FightBoss(const ropefall::SOBossBattleItem& boss) {
  auto* screen = eng::FindObjectOfType<ropefall::GamePlayScreen>(true);
  if (!screen) return false;
  // The boss is installed before the button handler runs, because the call itself passes only the
  // mode. Only the address is handed over.
  ropefall::BossEvent::InstallItem(&boss);
  screen->OnFightBtn(ropefall::BattleModeType::BossBattleMode, nullptr);
  return h.StepUntil(
      [] {
        ropefall::BattleController* front = ropefall::BattleController::Instance();
        ropefall::BaseBattleMode* mode = front ? front->CurrentBaseMode() : nullptr;
        // The mode type is checked as well as the active flag, so a running campaign battle does
        // not count as the boss fight.
        return front && front->currentModeType() == ropefall::BattleModeType::BossBattleMode &&
               mode && mode->IsBattleActive;
      },
      600);
}

ropefall::SpellsPopup* MainRoad::UntilSpellChoice(const ropefall::SOBossBattleItem* boss) {
  // Switched off before the fight starts, or the bot could answer the choice before the caller
  // sees it. It stays off afterwards, so a caller that wants it back sets active again.
  bot->active = false;
  if (!(boss ? FightBoss(*boss) : Fight())) return nullptr;
  ropefall::SpellsPopup* popup = nullptr;
  const bool open = PlayUntil(
      [&] {
        // Looked up anew on each check, so the popup returned is the one that passed the last
        // check. Empty slots and hidden cards do not hold up the result.
        popup = ropefall::UIPopup::GetView<ropefall::SpellsPopup>();
        if (!popup || !popup->GetGameObject()->ActiveSelf()) return false;
        for (const auto& card : popup->itemSpellViews)
          if (card && card->GetGameObject()->ActiveSelf() && !card->IsCompleteOpen()) return false;
        return true;
      },
      120);
  return open ? popup : nullptr;
}

ropefall::CampaingnMode* MainRoad::Mode() const {
  return eng::FindObjectOfType<ropefall::CampaingnMode>(true);
}

bool MainRoad::Home() const {
  ropefall::CampaingnMode* mode = Mode();
  return mode && !mode->IsBattleActive && !ropefall::LoadingBlackPanel::isShow() &&
         h.Find(kFight) != nullptr;
}

::testing::AssertionResult MainRoad::PlayUntil(const std::function<bool()>& done, double seconds) {
  // The condition is tested before the first step, so one that already holds costs no frame. The
  // cutter can step the harness too, so one pass may run several frames, and the limit is
  // therefore taken from the clock.
  const double end = eng::Time::TimeSinceStart() + seconds;
  while (!done()) {
    if (eng::Time::TimeSinceStart() > end)
      return ::testing::AssertionFailure() << "not done after " << seconds << " s of game time";
    h.Step();
    cutter.AfterFrame();
    ropefall::CampaingnMode* mode = Mode();
    if (!mode) continue;
    const auto wait = mode->Loop().CurrentWait();
    // Fails early on a stalled turn loop: a wait that began at 100 s fails once the time passes
    // 130 s, even if the caller allowed 900. Without a campaign mode only the overall limit
    // applies.
    if (wait.active && eng::Time::TimeSinceStart() - wait.since > kWatchdogSeconds)
      return ::testing::AssertionFailure()
             << "the turn loop waited " << kWatchdogSeconds << " s for " << wait.unit;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace test
