#pragma once
// The end of a campaign battle. The campaign opens it and calls Init(isWin, canRevive): it
// grants the equipment stones (and on a victory the chapter's chest keys) at once, shows the
// gold and experience to come, and on a victory advances the chapter. A defeat may offer one
// revive (free before the first chapter is cleared, else for a rewarded ad) under an 8-second
// countdown, which waits while an ad is on screen. Continue, or the doubled reward for an ad,
// closes it under the curtain, ends the battle, shows a hero the new chapter unlocked, and grants
// gold and experience.
//
// Each result claims once: a Continue tapped while the doubling ad loads, a doubling ad that
// ends after Continue, or a revive ad that ends after the countdown ran out, grants nothing
// twice and ends the battle once.
//
//   UIPopup::OpenViewAsync<WinLosePopup>([](WinLosePopup* p) { p->Init(true, false); });

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/SkeletonGraphic.h"
#include "engine/canvas/Text.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "foundation/audio/AudioType.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

class GachaItemView;
class SOWinLoseData;

class WinLosePopup : public UIPopup {
 public:
  static constexpr float kReviveSeconds = 8;

  std::vector<eng::Ref<eng::GameObject>> objLose;
  std::vector<eng::Ref<eng::GameObject>> objWin;
  eng::Ref<eng::GameObject> objRevive;
  eng::Ref<eng::GameObject> objReward;
  eng::Ref<eng::GameObject> objContent;
  eng::Ref<eng::Image> timeFill;
  eng::Ref<eng::Button> reviveBtn;
  eng::Ref<eng::Button> reviveFreeBtn;
  eng::Ref<eng::Button> doubleRewardsBtn;
  eng::Ref<eng::Button> tapToContinueBtn;
  eng::Ref<eng::Button> noThanksBtn;
  eng::Ref<eng::Text> waveTxt;
  eng::Ref<eng::Text> GoldTxt;
  eng::Ref<eng::Text> ExpTxt;
  eng::Ref<eng::Text> timeCanRevive;
  eng::Ref<eng::SkeletonGraphic> winAnim;
  eng::Ref<eng::SkeletonGraphic> loseAnim;
  std::string animNamePop;
  std::string animNameIdle;
  eng::Ref<eng::Transform> parentLstRwObj;
  eng::Ref<GachaItemView> rewardCell;  // template of the stone cells
  eng::Ref<eng::GameObject> KeySilverObj;
  eng::Ref<eng::GameObject> KeyGoldenObj;
  eng::Ref<eng::Text> KeySilverTxt;
  eng::Ref<eng::Text> KeyGoldenTxt;
  eng::AssetRef<::ropefall::SOWinLoseData> SOWinLoseData;

  WinLosePopup() = default;
  // A clone holds no result.
  WinLosePopup(const WinLosePopup& other);

  void Init(bool isWin, bool canRevive);

  // After how many defeats since the app started a closed result asks the shell for a loss offer:
  // the third, the sixth, and so on.
  static bool ShowsLossOffer(int loseCount);

  int GetRewardGold(bool isWin) const;
  int GetRewardExp(bool isWin) const;
  bool offAds() const;

  int RewardGoldCount() const { return _rewardGoldCount; }
  int RewardExpCount() const { return _rewardExpCount; }
  int AmountDesignReward() const { return amountDesignReward; }
  bool SuccessfulRevive() const { return successfulRevive; }
  bool Claimed() const { return _claimed; }
  bool ReviveOffered() const { return _reviveOpen; }
  const std::vector<eng::Ref<eng::GameObject>>& RewardCells() const { return lstGachaRw; }

  void OnReviveBtn();
  void OnReviveFreeBtn();
  void OnNoThanksBtn();
  void OnDoubleRewardsBtn();
  void OnTapToContinueBtn();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

  static void Reflect(eng::TypeBuilder<WinLosePopup>& t);

 private:
  void HidePanels();
  void SetDesignReward(bool isWin);
  void SetKeyReward(bool isWin);
  void ShowResult();
  void PlayAnimation(eng::SkeletonGraphic* view, AudioType sound);
  void CountTimeRevive();
  void OnRevive();
  void ClaimReward();
  void LogLose() const;
  static void OnCheckRCMPopup();

  int _rewardGoldCount = 0;
  int _rewardExpCount = 0;
  eng::Tween _countdown;
  eng::Tween _wait;
  bool successfulRevive = false;
  int amountDesignReward = 0;
  std::vector<eng::Ref<eng::GameObject>> lstGachaRw;
  bool _isWin = false;
  bool _canRevive = false;
  int _chapter = 0;          // the chapter played, from 0, taken before a victory advances it
  bool _reviveOpen = false;  // the revive offer stands: its countdown runs
  bool _claimed = false;     // this result's reward was claimed
};

}  // namespace ropefall
