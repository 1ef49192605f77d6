/*
 * Swaps the lobby and the battle display, and leads both the fight button and the
 * OnGotoBeginBattle signal into OnFightBtn. That method picks the battle mode at once but leaves
 * the rest to a step run under the curtain, which ends by dispatching OnBeginBattle. OnEndBattle
 * brings the lobby back. The signals are heard only while the screen is enabled.
 */
#include "ui/home/GamePlayScreen.h"

#include "battle/front/BattleController.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/home/UIManager.h"

namespace ropefall {

void GamePlayScreen::Start() {
  // The listener holds a Ref and asks it on each click, so a screen that no longer exists is
  // skipped; the click sound and vibration still play.
  eng::Ref<GamePlayScreen> self = this;
  if (eng::Button* fight = fightBtn.Get())
    fight->OnClick().AddListener([self] {
      if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(AudioType::SFX_Click);
        audio->PlayVibrate(0.5f, 0.5f);
      }
      if (GamePlayScreen* me = self.Get()) me->OnFightBtn(BattleModeType::CampaignMode, nullptr);
    });
  ShowLobby();
}

void GamePlayScreen::OnEnable() {
  GameSignal::Battle().OnEndBattle.AddListener(this, &GamePlayScreen::OnEndBattle);
  GameSignal::Battle().OnGotoBeginBattle.AddListener(this, &GamePlayScreen::OnGotoBeginBattle);
}

void GamePlayScreen::OnDisable() {
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &GamePlayScreen::OnEndBattle);
  GameSignal::Battle().OnGotoBeginBattle.RemoveListener(this, &GamePlayScreen::OnGotoBeginBattle);
}

void GamePlayScreen::ShowLobby() {
  GameExtension::Hide(battleZone.Get());
  GameExtension::Show(waitBattleZone.Get());
}

void GamePlayScreen::OnGotoBeginBattle(BattleModeType modeType,
                                       std::function<void()> actionCallBack) {
  OnFightBtn(modeType, std::move(actionCallBack));
}

void GamePlayScreen::OnFightBtn(BattleModeType modeType, std::function<void()> actionCallBack) {
  // The mode is chosen at once, so a second call before the curtain's hold ends wins.
  if (BattleController* battle = BattleController::Instance()) battle->SetCurrentModeType(modeType);
  UIManager* ui = UIManager::Instance();
  LoadingBlackPanel* curtain = ui ? ui->LoadingblackPanel() : nullptr;
  eng::Ref<GamePlayScreen> self = this;
  // The order matters: the caller's step runs first, so its preparations are done before the
  // display appears, and OnBeginBattle goes out last, when listeners find the battle zone already
  // shown. Only the swap depends on the screen still existing.
  auto enter = [self, actionCallBack = std::move(actionCallBack)] {
    if (actionCallBack) actionCallBack();
    // The stored level counts from zero and the logged chapter from one: level 0 is logged as
    // chapter 1.
    AnalyticsService::LogEventsAPI(
        "start_chap", {{"chap", PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign + 1}});
    if (GamePlayScreen* me = self.Get()) {
      GameExtension::Show(me->battleZone.Get());
      GameExtension::Hide(me->waitBattleZone.Get());
      eng::Log::Info("UI", "Battle display shown");
    }
    GameSignal::Battle().OnBeginBattle.Dispatch();
  };
  // With true the step runs after the curtain's hold, just before it opens. Without a UIManager or
  // a curtain the battle is entered at once, uncovered.
  if (curtain)
    curtain->ShowLoading(enter, true);
  else
    enter();
}

void GamePlayScreen::Reflect(eng::TypeBuilder<GamePlayScreen>& t) {
  t.Base<BaseScreens>();
  t.Field("waitBattleZone", &GamePlayScreen::waitBattleZone).Required();
  t.Field("battleZone", &GamePlayScreen::battleZone).Required();
  t.Field("fightBtn", &GamePlayScreen::fightBtn).Required();
}

ENG_REGISTER_TYPE(GamePlayScreen);

}  // namespace ropefall
