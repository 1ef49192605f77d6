/*
 * Drives the speed button, the boost countdown and the showing or hiding of the battle's progress
 * area. Enabling a zone runs ActiveGameSpeed, which picks the game speed from the player's
 * purchase and boost state and may start the Countdown routine. That routine talks to the zone
 * through two static signals: one redraws the remaining time, the other evaluates the speed again
 * when the boost has run out. The battle and puzzle signals toggle the display objects, and
 * OnDisable saves the remaining seconds and stops the routine.
 */
#include "ui/battledisplay/BattleZone.h"
#include "progression/pause/PausePopup.h"

#include <cmath>

#include "battle/front/TimeController.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerGameSpeedInfo.h"
#include "data/player/PlayerModel.h"
#include "data/settings/GameSettingsModel.h"
#include "engine/content/Reflection.h"
#include "foundation/core/Executors.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

namespace {
// Index 0 is the signal to re-evaluate the speed, 1 the one to redraw the countdown. Both live in
// one static array, and the callback that clears them is registered once, on the first call.
TypedSignal<>& Signal(int which) {
  static TypedSignal<> signals[2];
  static const bool registered = StaticRegistry::Register("BattleZone.signals", [] {
    signals[0].Clear();
    signals[1].Clear();
  });
  (void)registered;
  return signals[which];
}

// Compares with a tolerance of about 1.3e-6, since the speed is a float. The boost speed of 2 is
// 0.7 away and so never counts as base.
bool AtBaseSpeed() {
  const float s = TimeController::GameSpeed();
  const float tolerance = std::max(1e-6f * std::fabs(BattleZone::kBaseSpeed), 8 * 1.17549435e-38f);
  return std::fabs(s - BattleZone::kBaseSpeed) <= tolerance;
}

bool SpeedUpBought() { return GameSettingsModel::Instance()->boughtSpeedUp.Value(); }
}  // namespace

TypedSignal<>& BattleZone::OnActiveGameSpeed() { return Signal(0); }
TypedSignal<>& BattleZone::OnUpdateGameSpeed() { return Signal(1); }

// remainingTime and the routine handle are not copied: a clone starts at 0 with no countdown of
// its own, and cannot stop the one the original runs.
BattleZone::BattleZone(const BattleZone& other)
    : eng::Behaviour(other),
      exitBattleBtn(other.exitBattleBtn),
      speed(other.speed),
      ic_notify(other.ic_notify),
      speedBtn(other.speedBtn),
      speedTxt(other.speedTxt),
      speedremainingTimeTxt(other.speedremainingTimeTxt),
      bgSpeedImg(other.bgSpeedImg),
      graySprite(other.graySprite),
      blueSprite(other.blueSprite),
      ProcessBattleView(other.ProcessBattleView) {}

// Seconds are not padded: 60 gives "60 s", 61 gives "1m1s" and 125 gives "2m5s".
std::string BattleZone::CountdownText(int seconds) {
  if (seconds <= 60) return std::to_string(seconds) + " s";
  return std::to_string(seconds / 60) + "m" + std::to_string(seconds % 60) + "s";
}

void BattleZone::Start() {
  // The click handler holds a Ref and resolves it at each tap, so a tap after the zone is gone
  // does nothing.
  eng::Ref<BattleZone> self = this;
  if (eng::Button* b = speedBtn.Get())
    b->OnClick().AddListener([self] {
      if (BattleZone* me = self.Get()) me->OnSpeedBtn();
    });
  if (eng::Button* b = exitBattleBtn.Get())
    b->OnClick().AddListener(
        [] { UIPopup::OpenViewAsync<PausePopup>([](PausePopup* popup) { popup->ShowView(); }); });
}

void BattleZone::OnEnable() {
  ActiveGameSpeed();
  GameSignal::Battle().OnBeginBattle.AddListener(this, &BattleZone::OnBeginBattle);
  GameSignal::Puzzle().OnBeginPuzzle.AddListener(this, &BattleZone::OnBeginPuzzle);
  GameSignal::Puzzle().OnEndPuzzle.AddListener(this, &BattleZone::OnEndPuzzle);
  OnUpdateGameSpeed().AddListener(this, &BattleZone::UpdateCountdown);
  OnActiveGameSpeed().AddListener(this, &BattleZone::ActiveGameSpeed);
  // The countdown's first redraw came before the listener: draw it now rather than blank.
  UpdateCountdown();
}

void BattleZone::OnDisable() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &BattleZone::OnBeginBattle);
  GameSignal::Puzzle().OnBeginPuzzle.RemoveListener(this, &BattleZone::OnBeginPuzzle);
  GameSignal::Puzzle().OnEndPuzzle.RemoveListener(this, &BattleZone::OnEndPuzzle);
  OnUpdateGameSpeed().RemoveListener(this, &BattleZone::UpdateCountdown);
  OnActiveGameSpeed().RemoveListener(this, &BattleZone::ActiveGameSpeed);
  PlayerModel::PlayerGameSpeedInfo().SaveRemainingTimeCurrent(remainingTime);
  StopCountdown();
}

void BattleZone::StopCountdown() {
  // Clearing the handle as well lets this be called again with nothing running.
  if (_gameSpeedCt) Executors::StopRoutine(_gameSpeedCt);
  _gameSpeedCt = eng::RoutineHandle();
}

void BattleZone::ActiveGameSpeed() {
  GameExtension::Hide(ic_notify.Get());
  if (!SpeedUpBought()) {
    PlayerGameSpeedInfo& boost = PlayerModel::PlayerGameSpeedInfo();
    if (boost.IsUsing()) {
      remainingTime = static_cast<int>(boost.GetRemainingTimeInSeconds());
      // A countdown still running must end first, or two routines would each take a second off the
      // same remainingTime and it would fall twice as fast.
      StopCountdown();
      _gameSpeedCt = Executors::StartRoutine(Countdown(this));
      TimeController::SetGameSpeed(kBoostSpeed);
    } else {
      if (boost.isFreeFirstUse) GameExtension::Show(ic_notify.Get());
      TimeController::SetGameSpeed(kBaseSpeed);
    }
  }
  // Also reached with the speed-up bought, where the speed itself is left as it was and just the
  // button is redrawn.
  RedrawSpeed();
}

eng::Routine BattleZone::Countdown(eng::Ref<BattleZone> zone) {
  // Shows the full time before the first second passes. Starting from 3, the text reads 3, 2, 1, 0
  // at one-second steps, and the boost ends one second after the 0, four seconds in all.
  OnUpdateGameSpeed().Dispatch();
  for (;;) {
    co_await eng::WaitSeconds(1);
    // Looked up again after each wait, because the zone may have been destroyed meanwhile.
    BattleZone* me = zone.Get();
    if (!me) co_return;
    --me->remainingTime;
    OnUpdateGameSpeed().Dispatch();
    if (me->remainingTime <= 0) break;
  }
  co_await eng::WaitSeconds(1);
  // The handle is dropped before the dispatch below: ActiveGameSpeed may call StopCountdown, which
  // would otherwise stop this routine while it is still executing.
  if (BattleZone* me = zone.Get()) me->_gameSpeedCt = eng::RoutineHandle();
  PlayerModel::PlayerGameSpeedInfo().SaveRemainingTimeCurrent(0);
  OnActiveGameSpeed().Dispatch();
}

void BattleZone::RedrawSpeed() {
  // Any speed other than the base one is labelled "x2"; the base speed of 1.3 is labelled "x1".
  const bool doubled = !AtBaseSpeed();
  if (eng::Text* t = speedTxt.Get()) t->SetText(doubled ? "x2" : "x1");
  if (eng::Image* bg = bgSpeedImg.Get()) bg->SetSprite(doubled ? blueSprite : graySprite);
  if (eng::Text* t = speedremainingTimeTxt.Get())
    t->GetGameObject()->SetActive(PlayerModel::PlayerGameSpeedInfo().IsUsing() && doubled &&
                                  !SpeedUpBought());
}

void BattleZone::UpdateCountdown() {
  if (eng::Text* t = speedremainingTimeTxt.Get()) t->SetText(CountdownText(remainingTime));
}

void BattleZone::OnSpeedBtn() {
  if (PlayerModel::PlayerGameSpeedInfo().IsUsing() || SpeedUpBought()) {
    // The speed changes first, because RedrawSpeed reads it back from TimeController.
    if (TimeController* time = TimeController::Instance()) time->OnX2SpeedBtn();
    RedrawSpeed();
    return;
  }
  // The speed-boost offer (ShowView for the speed-up, in gameplay) comes with the offers.
  UIPopup::OpenViewAsync("SpeedBoostPopup", nullptr);
}

void BattleZone::OnBeginBattle() {
  GameExtension::Show(ProcessBattleView.Get());
  // At level 1 the speed object is left in its present state, not hidden.
  if (PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign > 1)
    GameExtension::Show(speed.Get());
}

void BattleZone::OnBeginPuzzle() {
  GameExtension::Hide(ProcessBattleView.Get());
  GameExtension::Hide(speed.Get());
}

void BattleZone::OnEndPuzzle() {
  GameExtension::Show(ProcessBattleView.Get());
  GameExtension::Show(speed.Get());
}

void BattleZone::Reflect(eng::TypeBuilder<BattleZone>& t) {
  t.Field("exitBattleBtn", &BattleZone::exitBattleBtn);
  t.Field("speed", &BattleZone::speed);
  t.Field("ic_notify", &BattleZone::ic_notify);
  t.Field("speedBtn", &BattleZone::speedBtn);
  t.Field("speedTxt", &BattleZone::speedTxt);
  t.Field("speedremainingTimeTxt", &BattleZone::speedremainingTimeTxt);
  t.Field("bgSpeedImg", &BattleZone::bgSpeedImg);
  t.Field("graySprite", &BattleZone::graySprite);
  t.Field("blueSprite", &BattleZone::blueSprite);
  t.Field("ProcessBattleView", &BattleZone::ProcessBattleView);
}

ENG_REGISTER_TYPE(BattleZone);

}  // namespace ropefall
