#pragma once
// The contract of one ad network adapter, as the ad manager uses it. Adapters are components on
// the ad manager's child objects; the manager finds them, orders them by OrderExecute (highest
// first) and initialises them.
//
// Completions: an adapter keeps one pending completion per format, and a later request replaces
// it. ShowInterstitial and ShowAppOpenAds complete once the ad has ended, shown or failed.
// ShowRewardedVideo completes with true when the reward is earned and with false when the ad
// fails to show; a rewarded ad closed before its reward completes nothing and reports
// `onClosedEarly` instead (skipped when empty).

#include <functional>
#include <memory>

namespace ropefall {

class IAdsLogger;

class IInitialAds {
 public:
  virtual ~IInitialAds() = default;
  virtual void Initialize() = 0;
  virtual std::shared_ptr<IAdsLogger> Logger() const = 0;
  virtual void SetLogger(std::shared_ptr<IAdsLogger> logger) = 0;
};

// Each: an ad of this format is loaded and may be shown now.
class ICheckValidAds {
 public:
  virtual ~ICheckValidAds() = default;
  virtual bool IsBannerAvailable() = 0;
  virtual bool IsMRECBannerAvailable() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual bool IsAppOpenAdsAvailable() = 0;
};

// Where a medium rectangle goes; the game only tells the top centre from the rest.
enum class MrecPosition { TopCenter, Bottom };

class IShowAds {
 public:
  virtual ~IShowAds() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void ShowMRECBanner(MrecPosition position) = 0;
  virtual void HideMRECBanner() = 0;
  virtual void DestroyMRECBanner() = 0;
  virtual void ShowInterstitial(std::function<void()> onComplete) = 0;
  virtual void ShowRewardedVideo(std::function<void(bool)> onComplete,
                                 std::function<void()> onClosedEarly) = 0;
  virtual void ShowAppOpenAds(std::function<void()> onComplete) = 0;
};

class IRequestAds {
 public:
  virtual ~IRequestAds() = default;
  virtual void RequestBanner() = 0;
  virtual void RequestMRECBanner() = 0;
  virtual void RequestInterstitial() = 0;
  virtual void RequestRewardedVideo() = 0;
  virtual void RequestAppOpenAds() = 0;
  // Loads a rewarded ad now unless one is loaded.
  virtual void ForceTryRequestRewardAd() = 0;
};

class IAds : public IInitialAds, public ICheckValidAds, public IShowAds, public IRequestAds {
 public:
  virtual int OrderExecute() const = 0;
  virtual void SetOrderExecute(int order) = 0;
  // Called once before Initialize: where a network applies the user's consent.
  virtual void SetAfterCheckGDPR() = 0;
};

}  // namespace ropefall
