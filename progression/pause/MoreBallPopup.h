#pragma once
// The offer of 300 more balls for the run in exchange for a rewarded ad. The game stands still
// while it is up (PausingPopup); a failed ad leaves it open and the game paused. One showing
// grants once, also when a second ad ends after the first.
//
//   UIPopup::OpenViewAsync<MoreBallPopup>([view](MoreBallPopup* p) { p->Init(onBought); });

#include <functional>

#include "engine/canvas/Button.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "progression/pause/PausingPopup.h"

namespace ropefall {

class MoreBallPopup : public PausingPopup {
 public:
  static constexpr int kBonusBalls = 300;

  eng::Ref<eng::Button> myAdsBtn;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Button> closePanelBtn;

  MoreBallPopup() = default;
  MoreBallPopup(const MoreBallPopup& other)
      : PausingPopup(other),
        myAdsBtn(other.myAdsBtn),
        closeBtn(other.closeBtn),
        closePanelBtn(other.closePanelBtn) {}

  // `OnBuySuccess` runs once, after an ad is watched; an empty one is skipped.
  void Init(std::function<void()> OnBuySuccess);
  void OnAdsBtn();

  void Start() override;
  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<MoreBallPopup>& t);

 private:
  void OnEarned();
  std::function<void()> _onBuySuccess;
  bool _bought = false;  // one reward per showing, however many ads end
};

}  // namespace ropefall
