#pragma once
// A network adapter over one sandbox ad network (sdk::AdNetworks), standing in for the direct
// and mediation adapters until they are built: it keeps the contract those adapters give the
// ad manager (IAds) and nothing of their own rules. One component per network, on a child of
// the ad manager, named by `networkName`.
//
// Each active unit is loaded once the network is initialised and again after every show; a
// failed load retries with the unit's back-off (AdsUnitInfo). The network's ad events go to the
// ad-event logger, and each paid impression to analytics ("ad_impression") and attribution.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "sdk/ads/AdTypes.h"
#include "services/ads/AdsUnitInfo.h"
#include "services/ads/IAds.h"

namespace sdk {
class IAdNetwork;
}

namespace ropefall {

class SandboxNetworkAds : public eng::Behaviour, public IAds {
 public:
  std::string networkName = "SandboxDirect";
  AdsUnitInfo bannerAdUnit;
  AdsUnitInfo mRecBannerAdUnit;
  AdsUnitInfo intersAdUnit;
  AdsUnitInfo rewardAdUnit;
  AdsUnitInfo appOpenAdUnit;
  int orderExecute = 0;

  SandboxNetworkAds() = default;
  SandboxNetworkAds(const SandboxNetworkAds& other);

  int OrderExecute() const override { return orderExecute; }
  void SetOrderExecute(int order) override { orderExecute = order; }
  void SetAfterCheckGDPR() override {}

  void Initialize() override;
  std::shared_ptr<IAdsLogger> Logger() const override { return _logger; }
  void SetLogger(std::shared_ptr<IAdsLogger> logger) override { _logger = std::move(logger); }

  bool IsBannerAvailable() override;
  bool IsMRECBannerAvailable() override;
  bool IsInterstitialAvailable() override;
  bool IsRewardedVideoAvailable() override;
  bool IsAppOpenAdsAvailable() override;

  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void ShowMRECBanner(MrecPosition position) override;
  void HideMRECBanner() override;
  void DestroyMRECBanner() override;
  void ShowInterstitial(std::function<void()> onComplete) override;
  void ShowRewardedVideo(std::function<void(bool)> onComplete,
                         std::function<void()> onClosedEarly) override;
  void ShowAppOpenAds(std::function<void()> onComplete) override;

  void RequestBanner() override { Request(sdk::AdFormat::Banner); }
  void RequestMRECBanner() override { Request(sdk::AdFormat::MRec); }
  void RequestInterstitial() override { Request(sdk::AdFormat::Interstitial); }
  void RequestRewardedVideo() override { Request(sdk::AdFormat::Rewarded); }
  void RequestAppOpenAds() override { Request(sdk::AdFormat::AppOpen); }
  void ForceTryRequestRewardAd() override;

  AdsUnitInfo& Unit(sdk::AdFormat format);
  bool IsLoading(sdk::AdFormat format) const;

  static void Reflect(eng::TypeBuilder<SandboxNetworkAds>& t);

 private:
  sdk::IAdNetwork& Network() const;
  void Request(sdk::AdFormat format);
  void OnLoaded(sdk::AdFormat format, bool loaded, const std::string& error);
  bool Ready(sdk::AdFormat format);
  void OnPaid(const sdk::AdRevenueInfo& info);
  std::function<void(const sdk::AdRevenueInfo&)> PaidCallback();
  void Log(const std::string& message, const std::string& errorMessage = {});
  // Wraps a member so that a network callback arriving after this adapter is gone does nothing.
  template <class F>
  auto Guarded(F f);

  std::shared_ptr<IAdsLogger> _logger;
  std::function<void()> _onInterstitialComplete;
  bool _invokedInterComplete = false;
  std::function<void(bool)> _onRewardedComplete;
  std::function<void()> _onRewardedClosedEarly;
  bool _rewardEarned = false;
  std::function<void()> _onAppOpenComplete;
  bool _loading[sdk::kAdFormatCount] = {};
};

}  // namespace ropefall
