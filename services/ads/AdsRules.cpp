/*
 * Decides whether an ad may show and hands permitted requests to AdsManager. Interstitials need an
 * expired cooldown and a reached chapter, app-open ads a launch count, and rewarded ads pass
 * without a rule. Start fills the cooldown, Update runs it down and a completed interstitial fills
 * it again.
 */
#include "services/ads/AdsRules.h"

#include <utility>

#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "engine/core/Time.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "services/ads/AdsGameData.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteValues.h"

namespace ropefall {

AdsRules::AdsRules(const AdsRules& other)
    : SceneObjectSingleton(other), frameCounter(other.frameCounter) {}

// The cooldown starts full, so no interstitial passes right after the start. Counting from 1 puts
// the first step on the fifth update with a frameCounter of 5.
void AdsRules::Start() {
  _interTimeCounter = InterCappingTime();
  _frameCount = 1;
  isBannerShowing = false;
}

void AdsRules::Update() {
  // The test for a positive frameCounter also prevents a modulo by zero. One frame's time stands
  // for the whole group: with 5 and 0.02 seconds, each step takes off 0.1. The last step may go
  // below zero, hence the <= 0 test in IsCanShowInterAd.
  if (frameCounter > 0 && _frameCount % frameCounter == 0 && _interTimeCounter > 0)
    _interTimeCounter -= static_cast<float>(frameCounter) * eng::Time::DeltaTime();
  ++_frameCount;
}

void AdsRules::OnEnable() {
  GameSignal::Battle().OnEndBattle.AddListener(this, &AdsRules::OnEndBattle);
}

void AdsRules::OnDisable() {
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &AdsRules::OnEndBattle);
}

float AdsRules::InterCappingTime() const {
  return static_cast<float>(RemoteValues::Instance()->inter_capping_time());
}
float AdsRules::chapter_start_show_ad() const {
  return static_cast<float>(RemoteValues::Instance()->chapter_start_show_inter());
}
float AdsRules::chapter_start_show_banner() const {
  return static_cast<float>(RemoteValues::Instance()->chapter_start_show_banner());
}
int AdsRules::maxChapterCurrent() const {
  return PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign;
}
bool AdsRules::show_banner() const { return RemoteValues::Instance()->Show_banner(); }
int AdsRules::show_AOA_time_ingame() const {
  return RemoteValues::Instance()->show_AOA_time_ingame();
}

int AdsRules::loginCount() const { return LocalStorageUtils::GetInt(KeyLoginCount, 1); }
void AdsRules::SetLoginCount(int count) { LocalStorageUtils::SetInt(KeyLoginCount, count); }

// The stored level counts from zero against a chapter limit from one: a limit of 3 is met once
// playerMaxLevelCampaign is 2.
bool AdsRules::IsCanShowInterAd() const {
  return _interTimeCounter <= 0 &&
         chapter_start_show_ad() <= static_cast<float>(maxChapterCurrent() + 1);
}

// The limit is inclusive, so with the default count of 1 a limit of 1 already allows the ad.
bool AdsRules::IsCanShowAppOpenAd() const { return loginCount() >= show_AOA_time_ingame(); }

bool AdsRules::IsCanShowBannerAd() const {
  return show_banner() &&
         chapter_start_show_banner() <= static_cast<float>(maxChapterCurrent() + 1);
}

void AdsRules::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& where) {
  if (AdsManager* manager = AdsManager::Instance())
    manager->ShowRewardedVideo(std::move(onComplete), where);
  if (AdsGameData::IsBossBattleActive())
    AnalyticsService::LogEventsAPI("watch_ads_mode_boss", {{"type", "ads_rewarded"}});
}

void AdsRules::ShowInterstitial(const std::string& where) {
  AdsManager* manager = AdsManager::Instance();
  if (!manager || !IsCanShowInterAd() || !manager->IsInterstitialAvailable()) return;
  eng::Ref<AdsRules> self(this);
  // The cooldown restarts on completion, not on request, so a request that shows nothing does not
  // cost the player's next interstitial its turn.
  manager->ShowInterstitial(where, [self] {
    if (AdsRules* rules = self.Get()) rules->_interTimeCounter = rules->InterCappingTime();
  });
}

void AdsRules::ShowAppOpenAds(std::function<void()> onAdComplete, std::function<void()> onAdFail) {
  AnalyticsService::LogEventsAPI("watch_ads_mode_boss", {{"type", "ads_inter"}});
  AdsManager* manager = AdsManager::Instance();
  if (manager && IsCanShowAppOpenAd() && manager->IsAppOpenAdsAvailable()) {
    manager->ShowAppOpenAds(std::move(onAdComplete));
    return;
  }
  if (onAdFail) onAdFail();
}

void AdsRules::Reflect(eng::TypeBuilder<AdsRules>& t) {
  t.Field("frameCounter", &AdsRules::frameCounter);
}

ENG_REGISTER_TYPE(AdsRules);

}  // namespace ropefall
