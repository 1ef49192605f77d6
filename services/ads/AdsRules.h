#pragma once
// The only way game code asks for ads, and the game's rules for when one may show: the
// interstitial cooldown (stepped every frameCounter-th frame by that many frames' scaled time,
// so it stands still while the game is paused), the chapter from which interstitials start, the
// launch count from which the app-open ad starts, and the remove-ads purchases (AdsManager).
//
//   AdsRules::Instance()->ShowRewardedVideo([](bool earned) { if (earned) Grant(); }, "revive");
//   AdsRules::Instance()->ShowInterstitial("");
//
// A rewarded request calls back with true when the reward is earned (at once, without an ad,
// when all ads are removed), with false when the ad fails to show, and not at all when the
// player closes it early or no ad loads in time: callers act only on true. Main thread only.

#include <functional>
#include <string>

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class AdsRules : public SceneObjectSingleton<AdsRules> {
 public:
  static constexpr const char* KeyLoginCount = "Login_Count_Show_AOA";

  int frameCounter = 5;
  bool isBannerShowing = false;

  AdsRules() = default;
  AdsRules(const AdsRules& other);

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Read on every call, so a fetched remote value takes effect at once.
  float InterCappingTime() const;
  float chapter_start_show_ad() const;
  float chapter_start_show_banner() const;
  int maxChapterCurrent() const;
  bool show_banner() const;
  int show_AOA_time_ingame() const;
  // The launch counter, kept in the encrypted store; default 1. Written at once.
  int loginCount() const;
  void SetLoginCount(int count);

  void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& where);
  void ShowInterstitial(const std::string& where);
  // onAdFail runs (when set) when the launch rule or the networks do not allow the ad.
  void ShowAppOpenAds(std::function<void()> onAdComplete = {}, std::function<void()> onAdFail = {});
  // The mediation network shows its banner itself when it loads; this does nothing.
  void ShowBanner() {}

  bool IsCanShowInterAd() const;
  bool IsCanShowAppOpenAd() const;
  bool IsCanShowBannerAd() const;

  float InterTimeCounter() const { return _interTimeCounter; }
  int FrameCount() const { return _frameCount; }

  static void Reflect(eng::TypeBuilder<AdsRules>& t);

 private:
  void OnEndBattle() {}

  float _interTimeCounter = 0;
  int _frameCount = 0;
};

}  // namespace ropefall
