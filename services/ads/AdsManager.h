#pragma once
// The scene manager of the ad networks: finds the network adapters (IAds) among its children,
// orders and initialises them, answers what is loaded, shows each request on the first network
// that has an ad ready, waits up to maxTimeWaitRewardLoad for a rewarded ad that is not ready
// yet, marks while an ad is on screen (isOnShowAd) and sends the success events.
//
// Game code asks for ads through AdsRules, never here; the ad test panel calls this directly.
// Delayed calls and the rewarded wait count scaled game time. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "services/ads/IAds.h"
#include "services/ads/LoggerFactory.h"

namespace eng {
class Component;
class Routine;
}  // namespace eng

namespace ropefall {

class AdsManager : public SceneObjectSingleton<AdsManager> {
 public:
  // An ad has been started and the reset after its completion has not run yet.
  static inline bool isOnShowAd = false;

  LoggerType loggerType = LoggerType::NoLog;
  bool isAutoSkipOnEditor = true;
  bool isNeedShowCmp = true;
  float timeOffsetAdShown = 1;
  float maxTimeWaitRewardLoad = 5;
  float maxTimeWaitFirstNetworkRewardLoad = 2;

  AdsManager() = default;
  // A clone starts uninitialised, with no networks.
  AdsManager(const AdsManager& other);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Initialize();
  // Initialises when needed; true when it was initialised before the call.
  bool CheckInitialized();
  bool IsInitialized() const { return !_isNotInitialized; }

  void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& where);
  void ShowInterstitial(const std::string& where, std::function<void()> onComplete);
  void ShowAppOpenAds(std::function<void()> onComplete);

  bool IsInterstitialAvailable();
  bool IsRewardedVideoAvailable();
  bool IsAppOpenAdsAvailable();
  bool IsBannerAvailable();
  bool IsMrecBannerAvailable();

  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowMRecBanner(MrecPosition position);
  void HideMRecBanner();
  void HideBannerOnRemoveAds(bool removed);

  void ForceTryRequest();
  void SetConsentPass();
  void ResetAdsStatus() { isOnShowAd = false; }
  void SetAdsStatus() { isOnShowAd = true; }
  void SetRequestVideoFalse() { _isOnRequestVideo = false; }
  bool IsOnRequestVideo() const { return _isOnRequestVideo; }

  std::shared_ptr<IAdsLogger> Logger() const { return _logger; }
  void SetLogger(std::shared_ptr<IAdsLogger> logger);

  // The networks in their order; destroyed ones are skipped.
  std::vector<IAds*> Networks() const;

  static void Reflect(eng::TypeBuilder<AdsManager>& t);

 private:
  struct Network {
    eng::Ref<eng::Component> component;
    IAds* ads = nullptr;
    IAds* Get() const { return component.Get() ? ads : nullptr; }
  };
  // The wait for a rewarded ad that was not ready when asked for.
  static eng::Routine WaitReward(eng::Ref<AdsManager> self, std::function<void(bool)> completion,
                                 std::function<void()> onClosedEarly);

  bool EditorSkip() const;
  void Invoke(void (AdsManager::*operation)(), const char* name, float delay);
  std::vector<Network> CollectNetworks() const;
  // Shows on the networks from `first` on, in order; true when one took it.
  bool ShowRewardedOn(size_t first, const std::function<void(bool)>& completion,
                      const std::function<void()>& onClosedEarly);

  std::vector<Network> _ads;
  bool _isNotInitialized = true;
  bool _isOnRequestVideo = false;
  bool _listening = false;
  std::shared_ptr<IAdsLogger> _logger;
};

}  // namespace ropefall
