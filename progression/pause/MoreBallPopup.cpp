/*
 * Trades a rewarded ad for extra balls. The ad button requests the ad with OnEarned as its reward
 * callback; OnEarned runs the buyer's callback, adds the balls and hides the popup. _bought limits
 * this to one grant per showing.
 */
#include "progression/pause/MoreBallPopup.h"

#include <utility>

#include "battle/front/GamePuzzleFront.h"
#include "engine/content/Reflection.h"
#include "progression/common/Ads.h"
#include "progression/common/PopupButtons.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

void MoreBallPopup::Init(std::function<void()> OnBuySuccess) {
  _onBuySuccess = std::move(OnBuySuccess);
}

void MoreBallPopup::Start() {
  Hook(myAdsBtn.Get(), this, &MoreBallPopup::OnAdsBtn);
  Hook(closeBtn.Get(), this, &MoreBallPopup::HideView);
  Hook(closePanelBtn.Get(), this, &MoreBallPopup::HideView);
}

void MoreBallPopup::OnEnable() {
  PausingPopup::OnEnable();
  // Reset at each enabling, so a popup shown again can grant again.
  _bought = false;
}

void MoreBallPopup::OnAdsBtn() {
  ShowRewarded(this, "bonus_ball_amount", Bound(this, &MoreBallPopup::OnEarned));
}

void MoreBallPopup::OnEarned() {
  if (_bought) return;
  // Set before the callback runs, so a second reward arriving during it is ignored.
  _bought = true;
  std::function<void()> success = std::move(_onBuySuccess);
  _onBuySuccess = nullptr;
  if (success) success();
  GamePuzzleFront::BuffBallPuzzle(kBonusBalls);
  HideView();
}

void MoreBallPopup::Reflect(eng::TypeBuilder<MoreBallPopup>& t) {
  t.Base<UIPopup>();
  t.Field("myAdsBtn", &MoreBallPopup::myAdsBtn).Required();
  t.Field("closeBtn", &MoreBallPopup::closeBtn);
  t.Field("closePanelBtn", &MoreBallPopup::closePanelBtn);
}

ENG_REGISTER_TYPE(MoreBallPopup);
ROPEFALL_REGISTER_POPUP(MoreBallPopup);

}  // namespace ropefall
