/*
 * Passes ad requests to AdsRules and holds back the reward if its owner was destroyed while the ad
 * ran.
 */
#include "progression/common/Ads.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "services/ads/AdsRules.h"

namespace ropefall {

void ShowRewarded(const eng::Behaviour* owner, const std::string& where,
                  std::function<void()> onEarned) {
  AdsRules* ads = AdsRules::Instance();
  if (!ads) {
    eng::Log::Warning("Ads", "no ad rules: the rewarded ad \"" + where + "\" is not shown");
    return;
  }
  eng::Ref<eng::Behaviour> self(const_cast<eng::Behaviour*>(owner));
  // An empty self could mean no owner was given or the owner died; this flag tells them apart, so
  // ownerless requests still earn.
  const bool owned = owner != nullptr;
  ads->ShowRewardedVideo(
      [self, owned, onEarned = std::move(onEarned)](bool earned) {
        if (earned && (!owned || self) && onEarned) onEarned();
      },
      where);
}

void ShowInterstitial() {
  if (AdsRules* ads = AdsRules::Instance()) ads->ShowInterstitial("");
}

}  // namespace ropefall
