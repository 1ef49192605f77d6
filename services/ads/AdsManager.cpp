/*
 * Sends each ad request to the first network, in descending OrderExecute, that reports an ad
 * ready. Initialize gathers, sorts and starts the networks once; CheckInitialized does so on
 * demand but turns away the call that triggered it. Interstitial, rewarded and app-open ads share
 * isOnShowAd, which a delayed reset lowers after the ad completes. A rewarded request that cannot
 * show at once becomes a routine that polls the networks every frame until one shows or the time
 * runs out.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "data/player/PlayerModel.h"
#include "data/settings/GameSettingsModel.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/utils/QelUtils.h"
#include "services/analytics/AnalyticsService.h"
#include "services/attribution/AttributionEventName.h"
#include "services/attribution/AttributionService.h"
#include "services/remoteconfig/RemoteValues.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Ads";
// The flag is static and not tied to the life of a manager, so its reset is registered once here
// instead of being left to an instance.
const bool kResetShowFlag =
    StaticRegistry::Register("AdsManager::isOnShowAd", [] { AdsManager::isOnShowAd = false; });

bool RemoveAdsAll() { return GameSettingsModel::Instance()->IsRemoveAdsAll.Value(); }
bool RemoveAdsInter() { return GameSettingsModel::Instance()->IsRemoveAdsInter.Value(); }
}  // namespace

// Only the settings are copied. The network list, logger, request flag and listening flag keep
// their defaults, because copied adapters would be the other object's children and a copied
// _listening would claim a subscription the clone does not have.
AdsManager::AdsManager(const AdsManager& other)
    : SceneObjectSingleton(other),
      loggerType(other.loggerType),
      isAutoSkipOnEditor(other.isAutoSkipOnEditor),
      isNeedShowCmp(other.isNeedShowCmp),
      timeOffsetAdShown(other.timeOffsetAdShown),
      maxTimeWaitRewardLoad(other.maxTimeWaitRewardLoad),
      maxTimeWaitFirstNetworkRewardLoad(other.maxTimeWaitFirstNetworkRewardLoad) {}

void AdsManager::Start() { Initialize(); }

void AdsManager::OnEnable() {
  GameSettingsModel::Instance()->IsRemoveAdsAll.onValueChange.AddListener(
      this, &AdsManager::HideBannerOnRemoveAds);
  _listening = true;
}

// _listening pairs each removal with an earlier OnEnable, so a second disable returns before it
// touches the settings model.
void AdsManager::OnDisable() {
  if (!_listening) return;
  GameSettingsModel::Instance()->IsRemoveAdsAll.onValueChange.RemoveListener(
      this, &AdsManager::HideBannerOnRemoveAds);
  _listening = false;
}

bool AdsManager::EditorSkip() const { return QelUtils::IsEditor() && isAutoSkipOnEditor; }

// Runs a member operation after the delay. The lambda holds a Ref, not this, so a call that falls
// due after the manager is gone does nothing.
void AdsManager::Invoke(void (AdsManager::*operation)(), const char* name, float delay) {
  eng::Ref<AdsManager> self(this);
  eng::Tweens::DelayedCall(delay,
                           [self, operation] {
                             if (AdsManager* m = self.Get()) (m->*operation)();
                           })
      .SetTarget(this)
      .SetId(name);
}

// Each adapter is stored with its component reference, because the bare IAds pointer cannot tell
// whether its object still lives. An adapter that is not a Component is left out.
std::vector<AdsManager::Network> AdsManager::CollectNetworks() const {
  std::vector<Network> found;
  for (IAds* ads : GetComponentsInChildren<IAds>(false)) {
    auto* component = dynamic_cast<eng::Component*>(ads);
    if (component) found.push_back(Network{eng::Ref<eng::Component>(component), ads});
  }
  return found;
}

// Built anew on each call. The raw pointers hold only for immediate use, so code that waits across
// frames must call this again, as WaitReward does.
std::vector<IAds*> AdsManager::Networks() const {
  std::vector<IAds*> live;
  for (const Network& n : _ads)
    if (IAds* ads = n.Get()) live.push_back(ads);
  return live;
}

void AdsManager::Initialize() {
  if (!_isNotInitialized) return;
  // Cleared before the setup runs, so a call back into the manager from a network's Initialize
  // does not start a second setup.
  _isNotInitialized = false;
  _ads = CollectNetworks();
  // Higher OrderExecute comes first and the stable sort keeps ties in collected order: 1, 5, 1
  // becomes 5, 1, 1 with the two 1s as they were found.
  std::stable_sort(_ads.begin(), _ads.end(), [](const Network& a, const Network& b) {
    return a.ads->OrderExecute() > b.ads->OrderExecute();
  });
  std::shared_ptr<IAdsLogger> logger;
  try {
    logger = LoggerFactory::CreateLogger(loggerType);
  } catch (const std::exception& e) {
    // A scene value out of range must not leave the game without ads: it runs unlogged.
    eng::Log::Error(kTag, std::string("loggerType: ") + e.what() + "; ad events are not logged");
    logger = std::make_shared<NoLogger>();
  }
  // The logger is handed out before the networks initialise, so it is in place for events during
  // their setup.
  SetLogger(std::move(logger));
  for (IAds* ads : Networks()) {
    ads->SetAfterCheckGDPR();
    ads->Initialize();
  }
}

// Returns false even when the initialisation it has just run succeeded, so the triggering request
// is given up and the next one goes through.
bool AdsManager::CheckInitialized() {
  if (!_isNotInitialized) return true;
  Initialize();
  return false;
}

// Reaches only the networks known now. A logger set before Initialize is replaced there by the one
// made from loggerType.
void AdsManager::SetLogger(std::shared_ptr<IAdsLogger> logger) {
  _logger = std::move(logger);
  for (IAds* ads : Networks()) ads->SetLogger(_logger);
}

// --- interstitial --------------------------------------------------------------------------

bool AdsManager::IsInterstitialAvailable() {
  if (!CheckInitialized()) return false;
  // Holds from the start of an ad until its delayed reset, so a loaded interstitial still counts
  // as unavailable just after another ad.
  if (isOnShowAd) return false;
  const auto networks = Networks();
  const bool loaded = std::any_of(networks.begin(), networks.end(),
                                  [](IAds* a) { return a->IsInterstitialAvailable(); });
  // Either purchase blocks interstitials here. ShowInterstitial itself tests only RemoveAdsAll, so
  // a caller that must respect the other switch asks here first, as AdsRules does.
  return loaded && !RemoveAdsAll() && !RemoveAdsInter();
}

void AdsManager::ShowInterstitial(const std::string& where, std::function<void()> onComplete) {
  // Logged before every check, so it counts requests, not ads shown.
  AttributionService::LogEvents(AttributionEventName::AF_INTERS_LOGICGAME);
  if (!CheckInitialized()) return;
  if (RemoveAdsAll()) return;
  eng::Ref<AdsManager> self(this);
  // The caller's callback runs while isOnShowAd is still up, so IsInterstitialAvailable answers
  // false inside it. The flag drops timeOffsetAdShown later, 1 second by default. The success
  // event does not depend on the manager still being alive.
  std::function<void()> completion = [self, onComplete, where] {
    if (onComplete) onComplete();
    if (AdsManager* m = self.Get())
      m->Invoke(&AdsManager::ResetAdsStatus, "ResetAdsStatus", m->timeOffsetAdShown);
    AnalyticsService::LogEventsAPI("inter_ads_success", {{"where", where}});
  };
  // No ad appears, but the whole completion runs, so callback, reset and event follow as after a
  // real one.
  if (EditorSkip()) {
    isOnShowAd = true;
    completion();
    return;
  }
  for (IAds* ads : Networks()) {
    if (!ads->IsInterstitialAvailable()) continue;
    // Raised before the network is called, so that a completion arriving within the call cannot be
    // followed by a late raise.
    isOnShowAd = true;
    ads->ShowInterstitial(std::move(completion));
    return;
  }
  // Nothing can show: the flag stays clear, else no completion would ever clear it.
  eng::Log::Info(kTag, "No interstitial is ready");
}

// --- rewarded --------------------------------------------------------------------------------

bool AdsManager::IsRewardedVideoAvailable() {
  // The editor answers true without asking a network. ShowRewardedOn still checks each one, so
  // with auto-skip off and nothing loaded the request goes on to WaitReward.
  if (QelUtils::IsEditor()) return true;
  if (!CheckInitialized()) return false;
  const auto networks = Networks();
  return std::any_of(networks.begin(), networks.end(),
                     [](IAds* a) { return a->IsRewardedVideoAvailable(); });
}

// The index counts live networks, so 1 skips the highest-ranked survivor. The callbacks are not
// moved from, which lets the caller use them again after a false result.
bool AdsManager::ShowRewardedOn(size_t first, const std::function<void(bool)>& completion,
                                const std::function<void()>& onClosedEarly) {
  const auto networks = Networks();
  for (size_t i = first; i < networks.size(); ++i) {
    if (!networks[i]->IsRewardedVideoAvailable()) continue;
    networks[i]->ShowRewardedVideo(completion, onClosedEarly);
    return true;
  }
  return false;
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& where) {
  if (!CheckInitialized()) return;
  AttributionService::LogEvents(AttributionEventName::AF_REWARDED_LOGICGAME);
  // Raised at the request, not when the ad opens, so interstitials are also held back during the
  // wait. Completion and early close lower it through resetLater; the timeout in WaitReward lowers
  // it directly.
  isOnShowAd = true;
  eng::Ref<AdsManager> self(this);
  auto resetLater = [self] {
    if (AdsManager* m = self.Get())
      m->Invoke(&AdsManager::ResetAdsStatus, "ResetAdsStatus", m->timeOffsetAdShown);
  };
  // Grants the reward and returns before completion is built, so a reward without an ad sends no
  // reward_ads_success event.
  if (RemoveAdsAll()) {
    if (onComplete) onComplete(true);
    resetLater();
    return;
  }
  // A failed ad passes false on and still schedules the reset, but only an earned reward is
  // reported. The campaign level is sent plus one: level 0 becomes chap 1.
  std::function<void(bool)> completion = [onComplete, resetLater, where](bool earned) {
    if (onComplete) onComplete(earned);
    resetLater();
    if (earned)
      AnalyticsService::LogEventsAPI(
          "reward_ads_success",
          {{"where", where},
           {"chap", PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign + 1}});
  };
  // A rewarded ad closed before its end grants nothing but, like a completion, lets other
  // formats show again after the same delay.
  std::function<void()> onClosedEarly = resetLater;
  if (EditorSkip()) {
    completion(true);
    return;
  }
  // The order matters: with preload_rewarded_ad off, ShowRewardedOn is not reached, and even a
  // ready ad goes through WaitReward, at least one frame later.
  if (RemoteValues::Instance()->preload_rewarded_ad && IsRewardedVideoAvailable() &&
      ShowRewardedOn(0, completion, onClosedEarly))
    return;
  StartRoutine(WaitReward(self, std::move(completion), std::move(onClosedEarly)));
}

// Static and with parameters by value, because the coroutine outlives the call that started it. It
// resolves self again after each suspension and ends if the manager is gone.
eng::Routine AdsManager::WaitReward(eng::Ref<AdsManager> self, std::function<void(bool)> completion,
                                    std::function<void()> onClosedEarly) {
  AdsManager* m = self.Get();
  if (!m) co_return;
  // With the defaults of 5 and 2, only the first network may show during the first 2 seconds, the
  // others join after that, and the wait ends after 5.
  float remaining = m->maxTimeWaitRewardLoad;
  float firstNetworkWindow = m->maxTimeWaitFirstNetworkRewardLoad;
  m->ForceTryRequest();
  co_await eng::NextFrame();
  for (;;) {
    m = self.Get();
    if (!m) co_return;
    const float dt = eng::Time::DeltaTime();
    remaining -= dt;
    firstNetworkWindow -= dt;
    const auto networks = m->Networks();
    if (!networks.empty() && networks[0]->IsRewardedVideoAvailable()) {
      networks[0]->ShowRewardedVideo(completion, onClosedEarly);
      co_return;
    }
    // The first network was asked just above, so it keeps precedence after its window too. An ad
    // ready on the second network at 1.5 seconds waits until the window of 2 has run out.
    if (firstNetworkWindow <= 0 && m->ShowRewardedOn(1, completion, onClosedEarly)) co_return;
    // Tested after both attempts, so an ad that becomes ready on the last frame is still shown.
    if (remaining < 0) break;
    co_await eng::NextFrame();
  }
  eng::Log::Info(kTag, "No rewarded ad loaded in time");
  // No ad started, so no completion will come to lower the flag. Neither callback runs.
  isOnShowAd = false;
}

// Asks the networks at most once per maxTimeWaitRewardLoad. With 5 seconds, a request at 0 makes
// one at 3 do nothing, while one at 6 asks again.
void AdsManager::ForceTryRequest() {
  if (_isOnRequestVideo) return;
  for (IAds* ads : Networks()) ads->ForceTryRequestRewardAd();
  _isOnRequestVideo = true;
  Invoke(&AdsManager::SetRequestVideoFalse, "SetRequestVideoFalse", maxTimeWaitRewardLoad);
}

// --- app-open ----------------------------------------------------------------------------------

bool AdsManager::IsAppOpenAdsAvailable() {
  // Unlike IsInterstitialAvailable, this query does not start the networks; it answers false until
  // something else has. The two banner queries work the same way.
  if (_isNotInitialized) return false;
  const auto networks = Networks();
  return std::any_of(networks.begin(), networks.end(),
                     [](IAds* a) { return a->IsAppOpenAdsAvailable(); });
}

void AdsManager::ShowAppOpenAds(std::function<void()> onComplete) {
  if (!CheckInitialized()) {
    if (onComplete) onComplete();
    return;
  }
  // Each refusal runs onComplete at once, so a caller waiting for it can go on without an ad.
  if (RemoveAdsAll() || EditorSkip() || !IsAppOpenAdsAvailable()) {
    if (onComplete) onComplete();
    return;
  }
  eng::Ref<AdsManager> self(this);
  std::function<void()> completion = [self, onComplete] {
    if (onComplete) onComplete();
    if (AdsManager* m = self.Get())
      m->Invoke(&AdsManager::ResetAdsStatus, "ResetAdsStatus", m->timeOffsetAdShown);
  };
  for (IAds* ads : Networks()) {
    if (!ads->IsAppOpenAdsAvailable()) continue;
    // The flag goes up 0.1 seconds later, so timeOffsetAdShown must stay above that. With 1, even
    // an ad that completes at once has its raise at 0.1 and its reset at 1; a shorter offset could
    // leave the flag up.
    Invoke(&AdsManager::SetAdsStatus, "SetAdsStatus", 0.1f);
    ads->ShowAppOpenAds(std::move(completion));
    return;
  }
}

// --- banners -----------------------------------------------------------------------------------

bool AdsManager::IsBannerAvailable() {
  if (_isNotInitialized) return false;
  const auto networks = Networks();
  return std::any_of(networks.begin(), networks.end(),
                     [](IAds* a) { return a->IsBannerAvailable(); });
}

bool AdsManager::IsMrecBannerAvailable() {
  if (_isNotInitialized) return false;
  const auto networks = Networks();
  return std::any_of(networks.begin(), networks.end(),
                     [](IAds* a) { return a->IsMRECBannerAvailable(); });
}

void AdsManager::ShowBanner() {
  if (!CheckInitialized()) return;
  if (RemoveAdsAll() || EditorSkip()) return;
  for (IAds* ads : Networks()) {
    if (!ads->IsBannerAvailable()) continue;
    ads->ShowBanner();
    return;
  }
}

// Has no RemoveAdsAll test, because this call is also what takes the banner down when that switch
// changes.
void AdsManager::HideBanner() {
  if (!CheckInitialized()) return;
  for (IAds* ads : Networks()) {
    if (ads->IsBannerAvailable()) {
      ads->HideBanner();
      return;
    }
    ads->HideMRECBanner();
  }
}

void AdsManager::DestroyBanner() {
  if (!CheckInitialized()) return;
  for (IAds* ads : Networks()) {
    if (!ads->IsBannerAvailable()) continue;
    ads->DestroyBanner();
    return;
  }
}

void AdsManager::ShowMRecBanner(MrecPosition position) {
  if (!CheckInitialized()) return;
  if (RemoveAdsAll() || EditorSkip()) return;
  for (IAds* ads : Networks()) {
    if (!ads->IsMRECBannerAvailable()) continue;
    ads->ShowMRECBanner(position);
    return;
  }
}

void AdsManager::HideMRecBanner() {
  if (!CheckInitialized()) return;
  if (RemoveAdsAll() || EditorSkip()) return;
  // The network that showed the MREC is not recorded, so every live one is told to hide it.
  for (IAds* ads : Networks()) ads->HideMRECBanner();
}

// The new value is ignored: the banner is hidden on a change in either direction.
void AdsManager::HideBannerOnRemoveAds(bool /*removed*/) { HideBanner(); }

void AdsManager::SetConsentPass() {
  _ads = CollectNetworks();
  for (IAds* ads : Networks()) ads->SetAfterCheckGDPR();
}

// These are the same six fields the copy constructor copies, so a new setting belongs in both
// places.
void AdsManager::Reflect(eng::TypeBuilder<AdsManager>& t) {
  t.Field("loggerType", &AdsManager::loggerType);
  t.Field("isAutoSkipOnEditor", &AdsManager::isAutoSkipOnEditor);
  t.Field("isNeedShowCmp", &AdsManager::isNeedShowCmp);
  t.Field("timeOffsetAdShown", &AdsManager::timeOffsetAdShown);
  t.Field("maxTimeWaitRewardLoad", &AdsManager::maxTimeWaitRewardLoad);
  t.Field("maxTimeWaitFirstNetworkRewardLoad", &AdsManager::maxTimeWaitFirstNetworkRewardLoad);
}

ENG_REGISTER_ENUM(LoggerType, {{"NoLog", 0}, {"Debug", 1}, {"Analytics", 2}, {"All", 3}});
ENG_REGISTER_TYPE(AdsManager);

}  // namespace ropefall
