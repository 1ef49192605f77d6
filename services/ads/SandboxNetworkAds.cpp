/*
 * Loads, shows and reloads one network's ads, and turns its callbacks into completions, logged
 * events and revenue reports. Nothing loads until the network's initialise callback has run the
 * first requests. A load goes from Request to OnLoaded, which marks the unit loaded or hands it a
 * retry that leads back to Request. A full-screen show stores the caller's completion in the
 * adapter, and the callback that ends the ad requests the next one. Callbacks that touch the
 * adapter go through Guarded, and the stored completions are read when a callback fires, not when
 * the show starts.
 */
#include "services/ads/SandboxNetworkAds.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Object.h"
#include "foundation/format/FormatUtils.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/analytics/Analytics.h"
#include "services/ads/AdsManager.h"
#include "services/ads/LoggerFactory.h"
#include "services/attribution/AttributionEventName.h"
#include "services/attribution/AttributionService.h"

namespace ropefall {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The match is exact and case-sensitive, so a lowered name such as "sandboxdirect" would give
// Custom. Pass networkName as it is set.
sdk::MediationNetwork MediationKind(const std::string& networkName) {
  if (networkName == "SandboxDirect") return sdk::MediationNetwork::SandboxDirect;
  if (networkName == "SandboxMediation") return sdk::MediationNetwork::SandboxMediation;
  return sdk::MediationNetwork::Custom;
}

}  // namespace

// The wrapper holds a Ref instead of `this` and looks the adapter up on each call, passing it as
// the first argument before the network's own. Its return type is deduced, so this definition must
// stay above the first use in the file.
template <class F>
auto SandboxNetworkAds::Guarded(F f) {
  eng::Ref<SandboxNetworkAds> self(this);
  return [self, f](auto&&... args) {
    if (SandboxNetworkAds* adapter = self.Get()) f(*adapter, std::forward<decltype(args)>(args)...);
  };
}

// Copies the settings only. The logger, the kept completions and the loading flags start empty, so
// a copy logs no ad events until SetLogger is called on it.
SandboxNetworkAds::SandboxNetworkAds(const SandboxNetworkAds& other)
    : eng::Behaviour(other),
      networkName(other.networkName),
      bannerAdUnit(other.bannerAdUnit),
      mRecBannerAdUnit(other.mRecBannerAdUnit),
      intersAdUnit(other.intersAdUnit),
      rewardAdUnit(other.rewardAdUnit),
      appOpenAdUnit(other.appOpenAdUnit),
      orderExecute(other.orderExecute) {}

sdk::IAdNetwork& SandboxNetworkAds::Network() const { return sdk::AdNetworks::Get(networkName); }

AdsUnitInfo& SandboxNetworkAds::Unit(sdk::AdFormat format) {
  switch (format) {
    case sdk::AdFormat::Banner:
      return bannerAdUnit;
    case sdk::AdFormat::MRec:
      return mRecBannerAdUnit;
    case sdk::AdFormat::Interstitial:
      return intersAdUnit;
    case sdk::AdFormat::Rewarded:
      return rewardAdUnit;
    case sdk::AdFormat::AppOpen:
      // App open shares the return after the switch, which also gives a value outside the enum a
      // unit to refer to.
      break;
  }
  return appOpenAdUnit;
}

bool SandboxNetworkAds::IsLoading(sdk::AdFormat format) const {
  return _loading[static_cast<int>(format)];
}

void SandboxNetworkAds::Initialize() {
  // The first requests wait for this callback because Request returns at once while the network is
  // not initialised. Inactive units and formats the network does not serve are passed over there
  // too.
  Network().Initialize(Guarded([](SandboxNetworkAds& self) {
    for (sdk::AdFormat format :
         {sdk::AdFormat::AppOpen, sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded,
          sdk::AdFormat::Banner, sdk::AdFormat::MRec})
      self.Request(format);
  }));
}

void SandboxNetworkAds::Request(sdk::AdFormat format) {
  AdsUnitInfo& unit = Unit(format);
  sdk::IAdNetwork& network = Network();
  if (!unit.isActive || !network.IsInitialized() || !network.Serves(format)) return;
  // Both flags change before Load, so if the network answers during the call, the result OnLoaded
  // stores is not overwritten afterwards.
  unit.isLoaded = false;
  _loading[static_cast<int>(format)] = true;
  network.Load(format, unit.AdUnitId(),
               Guarded([format](SandboxNetworkAds& self, bool loaded, const std::string& error) {
                 self.OnLoaded(format, loaded, error);
               }));
}

void SandboxNetworkAds::ForceTryRequestRewardAd() {
  // A unit waiting out its back-off is not loading, so this loads at once: after a fifth failure
  // in a row it need not wait the 32 s. A load already under way is left to finish.
  if (IsRewardedVideoAvailable() || IsLoading(sdk::AdFormat::Rewarded)) return;
  Request(sdk::AdFormat::Rewarded);
}

void SandboxNetworkAds::OnLoaded(sdk::AdFormat format, bool loaded, const std::string& error) {
  // Cleared for both outcomes, so that after a failure ForceTryRequestRewardAd can ask again.
  _loading[static_cast<int>(format)] = false;
  AdsUnitInfo& unit = Unit(format);
  const std::string id = unit.AdUnitId();
  if (loaded) {
    unit.OnAdLoaded(id);
    if (format == sdk::AdFormat::Rewarded) {
      Log("ads_reward_offer");
      AttributionService::LogEvents(AttributionEventName::AF_REWARDED_SUCCESS_LOADED);
    } else if (format == sdk::AdFormat::Interstitial) {
      Log("ad_inter_load");
      AttributionService::LogEvents(AttributionEventName::AF_INTERS_SUCCESS_LOADED);
    }
    return;
  }
  if (format == sdk::AdFormat::Rewarded) Log("ads_reward_show", error);
  if (format == sdk::AdFormat::Interstitial) Log("ad_inter_fail", error);
  // The retry goes through Request, so the unit and the network are checked again when the delay
  // ends. It is guarded because the routine runs on the manager's object and may outlast this
  // adapter.
  unit.OnLoadFail(id, Guarded([format](SandboxNetworkAds& self) { self.Request(format); }));
}

bool SandboxNetworkAds::Ready(sdk::AdFormat format) {
  AdsUnitInfo& unit = Unit(format);
  // Readiness is the network's answer at this moment, not the unit's isLoaded flag. An inactive
  // unit is refused without asking the network.
  return unit.isActive && Network().IsReady(format, unit.AdUnitId());
}

bool SandboxNetworkAds::IsBannerAvailable() { return Ready(sdk::AdFormat::Banner); }
bool SandboxNetworkAds::IsMRECBannerAvailable() { return Ready(sdk::AdFormat::MRec); }
bool SandboxNetworkAds::IsInterstitialAvailable() { return Ready(sdk::AdFormat::Interstitial); }
bool SandboxNetworkAds::IsRewardedVideoAvailable() { return Ready(sdk::AdFormat::Rewarded); }
bool SandboxNetworkAds::IsAppOpenAdsAvailable() {
  // While isOnShowAd is set an app open ad counts as unavailable even if loaded, so ShowAppOpenAds
  // completes at once without showing it.
  return !AdsManager::isOnShowAd && Ready(sdk::AdFormat::AppOpen);
}

void SandboxNetworkAds::Log(const std::string& message, const std::string& errorMessage) {
  if (!_logger) return;
  // An empty error means no parameters at all, not an empty "errormsg" entry.
  if (errorMessage.empty()) {
    _logger->Log(message);
    return;
  }
  const AnalyticsParams parameters{{"errormsg", errorMessage}};
  // The list is a local, so the pointer is valid only during this call and a logger must not keep
  // it.
  _logger->Log(message, &parameters);
}

// Reports one paid impression twice. Analytics gets the platform and source names as they are,
// attribution gets them lowered: "SandboxDirect" goes out as "SandboxDirect" to the first and
// "sandboxdirect" to the second. MediationKind still takes the unlowered name, since it matches
// exactly.
void SandboxNetworkAds::OnPaid(const sdk::AdRevenueInfo& info) {
  const std::string format = sdk::AdFormatName(info.format);
  sdk::Analytics::Get().LogEvent("ad_impression",
                                 {sdk::AnalyticsParameter::Text("ad_platform", networkName),
                                  sdk::AnalyticsParameter::Text("ad_source", info.networkName),
                                  sdk::AnalyticsParameter::Text("ad_unit_name", info.unitId),
                                  sdk::AnalyticsParameter::Text("ad_format", format),
                                  sdk::AnalyticsParameter::Double("value", info.revenue),
                                  sdk::AnalyticsParameter::Text("currency", "USD")});
  const std::string lower = Lower(networkName);
  AttributionService::LogAdRevenue(lower, MediationKind(networkName), info.revenue, "USD",
                                   {{"ad_platform", lower},
                                    {"ad_source", Lower(info.networkName)},
                                    {"ad_unit_name", info.unitId},
                                    {"ad_format", format},
                                    {"placement", info.placement},
                                    {"value", FormatUtils::DefaultDouble(info.revenue)},
                                    {"currency", info.currency}});
}

std::function<void(const sdk::AdRevenueInfo&)> SandboxNetworkAds::PaidCallback() {
  return Guarded(
      [](SandboxNetworkAds& self, const sdk::AdRevenueInfo& info) { self.OnPaid(info); });
}

// --- banners -----------------------------------------------------------------------------------

void SandboxNetworkAds::ShowBanner() {
  sdk::AdShowCallbacks callbacks;
  // Captures nothing of the adapter, so it needs no guard.
  callbacks.onDisplayed = [] {
    AttributionService::LogEvents(AttributionEventName::AF_BANNER_DISPLAYED);
  };
  callbacks.onPaid = PaidCallback();
  Network().Show(sdk::AdFormat::Banner, bannerAdUnit.AdUnitId(), "banner", std::move(callbacks));
}

void SandboxNetworkAds::HideBanner() {
  Network().Hide(sdk::AdFormat::Banner, bannerAdUnit.AdUnitId());
}

void SandboxNetworkAds::DestroyBanner() {
  Network().Destroy(sdk::AdFormat::Banner, bannerAdUnit.AdUnitId());
  // No reload starts here; another banner has to be asked for with RequestBanner.
  bannerAdUnit.isLoaded = false;
}

void SandboxNetworkAds::ShowMRECBanner(MrecPosition /*position*/) {
  if (!IsMRECBannerAvailable()) return;
  sdk::AdShowCallbacks callbacks;
  callbacks.onDisplayed = [] {
    AttributionService::LogEvents(AttributionEventName::AF_MREC_DISPLAYED);
  };
  callbacks.onPaid = PaidCallback();
  Network().Show(sdk::AdFormat::MRec, mRecBannerAdUnit.AdUnitId(), "mrec", std::move(callbacks));
}

void SandboxNetworkAds::HideMRECBanner() {
  if (IsMRECBannerAvailable()) Network().Hide(sdk::AdFormat::MRec, mRecBannerAdUnit.AdUnitId());
}

void SandboxNetworkAds::DestroyMRECBanner() {
  Network().Destroy(sdk::AdFormat::MRec, mRecBannerAdUnit.AdUnitId());
  mRecBannerAdUnit.isLoaded = false;
}

// --- full-screen ---------------------------------------------------------------------------------

void SandboxNetworkAds::ShowInterstitial(std::function<void()> onComplete) {
  // With no ad ready, onComplete is neither kept nor called, so callers check
  // IsInterstitialAvailable first.
  if (!IsInterstitialAvailable()) return;
  _onInterstitialComplete = std::move(onComplete);
  // Reset before Show, so the first end callback of this ad finds it false and completes.
  _invokedInterComplete = false;
  // Hidden or failed, the request completes once and the next interstitial loads.
  auto end = Guarded([](SandboxNetworkAds& self) {
    if (!self._invokedInterComplete) {
      self._invokedInterComplete = true;
      // Called through a copy, because the completion may itself call ShowInterstitial and replace
      // the stored function while it is running.
      std::function<void()> complete = self._onInterstitialComplete;
      if (complete) complete();
    }
    self.RequestInterstitial();
  });
  sdk::AdShowCallbacks callbacks;
  callbacks.onDisplayed = Guarded([](SandboxNetworkAds& self) {
    self.Log("ad_inter_show");
    AttributionService::LogEvents(AttributionEventName::AF_INTERS_DISPLAYED);
  });
  callbacks.onHidden = end;
  // Drops the error text so that both endings share one routine.
  callbacks.onDisplayFailed = [end](const std::string&) { end(); };
  callbacks.onPaid = PaidCallback();
  Network().Show(sdk::AdFormat::Interstitial, intersAdUnit.AdUnitId(), "", std::move(callbacks));
}

void SandboxNetworkAds::ShowRewardedVideo(std::function<void(bool)> onComplete,
                                          std::function<void()> onClosedEarly) {
  // A later request replaces the kept callbacks, also while an ad is on screen.
  _onRewardedComplete = std::move(onComplete);
  _onRewardedClosedEarly = std::move(onClosedEarly);
  // Without a ready ad nothing is shown and neither callback is called here, though both are
  // already stored. An ad still on screen will then report to these new ones.
  if (!IsRewardedVideoAvailable()) return;
  // Cleared only after the check above: a refused request made while a rewarded ad is on screen
  // must not erase its earned reward, or closing that ad would be reported as early.
  _rewardEarned = false;
  sdk::AdShowCallbacks callbacks;
  callbacks.onDisplayed = Guarded([](SandboxNetworkAds& self) {
    self.Log("ads_reward_show");
    AttributionService::LogEvents(AttributionEventName::AF_REWARDED_DISPLAYED);
  });
  callbacks.onRewardEarned = Guarded([](SandboxNetworkAds& self) {
    // Set before the completion runs, so onHidden knows the reward was given. The next load is
    // left to onHidden.
    self._rewardEarned = true;
    std::function<void(bool)> complete = self._onRewardedComplete;
    if (complete) complete(true);
    self.Log("ads_reward_complete");
  });
  callbacks.onDisplayFailed = Guarded([](SandboxNetworkAds& self, const std::string&) {
    std::function<void(bool)> complete = self._onRewardedComplete;
    if (complete) complete(false);
    self.RequestRewardedVideo();
  });
  callbacks.onHidden = Guarded([](SandboxNetworkAds& self) {
    // Earned and then closed gives complete(true) and nothing more here; closed without the reward
    // gives only the closed-early call. Both then load the next ad.
    if (!self._rewardEarned) {
      std::function<void()> closed = self._onRewardedClosedEarly;
      if (closed) closed();
    }
    self.RequestRewardedVideo();
  });
  callbacks.onPaid = PaidCallback();
  Network().Show(sdk::AdFormat::Rewarded, rewardAdUnit.AdUnitId(), "", std::move(callbacks));
}

void SandboxNetworkAds::ShowAppOpenAds(std::function<void()> onComplete) {
  _onAppOpenComplete = std::move(onComplete);
  // Unlike the other two full-screen formats, an unavailable ad completes the request at once, so
  // the caller can always carry on.
  if (!IsAppOpenAdsAvailable()) {
    std::function<void()> complete = _onAppOpenComplete;
    if (complete) complete();
    return;
  }
  auto end = Guarded([](SandboxNetworkAds& self) {
    // The next load is requested before the completion runs, the reverse of the interstitial's
    // order.
    self.RequestAppOpenAds();
    std::function<void()> complete = self._onAppOpenComplete;
    if (complete) complete();
  });
  sdk::AdShowCallbacks callbacks;
  callbacks.onDisplayed = [] {
    AttributionService::LogEvents(AttributionEventName::AF_APPOPEN_DISPLAYED);
  };
  callbacks.onHidden = end;
  callbacks.onDisplayFailed = [end](const std::string&) { end(); };
  callbacks.onPaid = PaidCallback();
  Network().Show(sdk::AdFormat::AppOpen, appOpenAdUnit.AdUnitId(), "", std::move(callbacks));
}

// These are the same fields the copy constructor copies; a new setting has to be added in both
// places.
void SandboxNetworkAds::Reflect(eng::TypeBuilder<SandboxNetworkAds>& t) {
  t.Field("networkName", &SandboxNetworkAds::networkName);
  t.Field("bannerAdUnit", &SandboxNetworkAds::bannerAdUnit);
  t.Field("mRecBannerAdUnit", &SandboxNetworkAds::mRecBannerAdUnit);
  t.Field("intersAdUnit", &SandboxNetworkAds::intersAdUnit);
  t.Field("rewardAdUnit", &SandboxNetworkAds::rewardAdUnit);
  t.Field("appOpenAdUnit", &SandboxNetworkAds::appOpenAdUnit);
  t.Field("orderExecute", &SandboxNetworkAds::orderExecute);
}

ENG_REGISTER_TYPE(SandboxNetworkAds);

}  // namespace ropefall
