/*
 * Builds the ads layer for tests on top of sandbox SDKs and gives them short helpers to drive and
 * inspect it. The constructor installs the sandboxes and creates the analytics and config
 * services, Build then creates the ad manager with its two networks and the rules, and LoadAll
 * steps until the first loads are answered. Tests need that order, because the manager and rules
 * pointers stay null until Build has run. Objects whose fields matter on awake are created
 * inactive, filled in and then activated.
 */
#include "tests/support/AdsFixture.h"

#include <memory>
#include <utility>

#include "data/player/PlayerModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sdk/ads/AdNetwork.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteConfigService.h"

namespace adstest {

namespace {

// Only the listed formats are offered by the network. Interstitial, rewarded and app-open ads get
// a fixed length, stored in an array indexed by the format's enum value; banner formats keep the
// default.
sdk::AdNetworkSettings NetworkSettings(std::vector<sdk::AdFormat> formats) {
  sdk::AdNetworkSettings s;
  s.formats = std::move(formats);
  s.loadSeconds = 1;
  s.adSeconds[static_cast<int>(sdk::AdFormat::Interstitial)] = kAdSeconds;
  s.adSeconds[static_cast<int>(sdk::AdFormat::Rewarded)] = kAdSeconds;
  s.adSeconds[static_cast<int>(sdk::AdFormat::AppOpen)] = kAdSeconds;
  s.revenueUsd = 0.002;
  return s;
}

// Each unit gets its own Android id but shares one iOS id with the others. With the prefix
// "direct" the interstitial is "direct_inter" on Android, and all five units are "direct_ios" on
// iOS.
void ActivateUnits(ropefall::SandboxNetworkAds& ads, const std::string& prefix) {
  for (auto* unit : {&ads.bannerAdUnit, &ads.mRecBannerAdUnit, &ads.intersAdUnit, &ads.rewardAdUnit,
                     &ads.appOpenAdUnit}) {
    unit->isActive = true;
    unit->iOSAdId = prefix + "_ios";
  }
  ads.bannerAdUnit.androidAdId = prefix + "_banner";
  ads.mRecBannerAdUnit.androidAdId = prefix + "_mrec";
  ads.intersAdUnit.androidAdId = prefix + "_inter";
  ads.rewardAdUnit.androidAdId = prefix + "_rewarded";
  ads.appOpenAdUnit.androidAdId = prefix + "_appopen";
}

}  // namespace

AdsFixture::AdsFixture() {
  auto a = std::make_unique<sdk::SandboxAnalytics>();
  analytics = a.get();
  sdk::Analytics::Install(std::move(a));
  auto at = std::make_unique<sdk::SandboxAttribution>();
  attribution = at.get();
  sdk::Attribution::Install(std::move(at));
  using F = sdk::AdFormat;
  auto d = std::make_unique<sdk::SandboxAdNetwork>(
      kDirect, NetworkSettings({F::Interstitial, F::Rewarded, F::AppOpen}));
  direct = d.get();
  sdk::AdNetworks::Install(kDirect, std::move(d));
  auto m = std::make_unique<sdk::SandboxAdNetwork>(
      kMediation, NetworkSettings({F::Banner, F::MRec, F::Interstitial, F::Rewarded}));
  mediation = m.get();
  sdk::AdNetworks::Install(kMediation, std::move(m));

  ropefall::AnalyticsService::InstallInstance(
      eng::GameObject::Create("Analytics")->AddComponent<ropefall::AnalyticsService>());
  eng::GameObject* remote = eng::GameObject::Create("RemoteConfig");
  remote->SetActive(false);
  auto* config = remote->AddComponent<ropefall::RemoteConfigService>();
  // Must be off before the object is activated, so the service loads its code defaults and never
  // fetches.
  config->enableRemoteSync = false;
  ropefall::RemoteConfigService::InstallInstance(config);
  remote->SetActive(true);
}

void AdsFixture::Build(ropefall::LoggerType loggerType) {
  eng::GameObject* root = eng::GameObject::Create("AdsManager");
  // Kept inactive while the children are added and configured, so the manager and both networks
  // wake with their names, orders and units already set.
  root->SetActive(false);
  manager = root->AddComponent<ropefall::AdsManager>();
  manager->loggerType = loggerType;
  // The mediation child comes first among the children: the order puts the direct one first.
  eng::GameObject* med = eng::GameObject::Create("MediationAds", root->GetTransform());
  mediationAds = med->AddComponent<ropefall::SandboxNetworkAds>();
  mediationAds->networkName = kMediation;
  mediationAds->orderExecute = 0;
  ActivateUnits(*mediationAds, "med");
  eng::GameObject* dir = eng::GameObject::Create("DirectNetworkAds", root->GetTransform());
  directAds = dir->AddComponent<ropefall::SandboxNetworkAds>();
  directAds->networkName = kDirect;
  // The higher order goes first: 5 here comes before the 0 of the mediation network, although this
  // child is created later.
  directAds->orderExecute = 5;
  ActivateUnits(*directAds, "direct");
  // Registered before activation, so code that runs on awake can already find the manager.
  ropefall::AdsManager::InstallInstance(manager);
  root->SetActive(true);

  rules = eng::GameObject::Create("AdsRules")->AddComponent<ropefall::AdsRules>();
  ropefall::AdsRules::InstallInstance(rules);
  harness.Step();  // Start: the manager initialises, analytics reports ready
}

void AdsFixture::LoadAll() {
  harness.StepUntil(
      [this] {
        // No pending loads is not enough by itself, since a network that has not been initialised
        // may not have asked for any yet.
        return direct->PendingLoads() == 0 && mediation->PendingLoads() == 0 &&
               direct->IsInitialized() && mediation->IsInitialized();
      },
      200);
}

void AdsFixture::AskRewarded(const std::string& where) {
  // Each callback is appended, so a request answered twice shows up as two entries. The lambda
  // holds the fixture pointer, so it must not be called after the fixture is gone.
  rules->ShowRewardedVideo([this](bool earned) { heard.push_back(earned); }, where);
}

std::vector<std::string> AdsFixture::EventNames() const {
  std::vector<std::string> names;
  for (const auto& e : analytics->Events()) names.push_back(e.name);
  return names;
}

int AdsFixture::EventCount(const std::string& name) const {
  return static_cast<int>(analytics->EventsNamed(name).size());
}

void AdsFixture::SetChapters(int maxChapter, int currentChapter) {
  // Writes straight into the player's campaign record, so it affects whatever reads that record,
  // and it does not check that the two chapters fit together.
  ropefall::PlayerCampaignInfo& campaign = ropefall::PlayerModel::PlayerCampaignInfo();
  campaign.playerMaxLevelCampaign = maxChapter;
  campaign.playerCurrentLevelCampaign = currentChapter;
}

// The name must match exactly, including trailing blanks: "af_inters_displayed" would not count
// events sent as "af_inters_displayed ".
int AdsFixture::AttributionCount(const std::string& name) const {
  int n = 0;
  for (const auto& e : attribution->Events())
    if (e.name == name) ++n;
  return n;
}

}  // namespace adstest
