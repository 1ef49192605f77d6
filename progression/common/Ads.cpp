#include "progression/common/Ads.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "services/ads/AdsRules.h"

namespace ropefall {

void ShowRewarded(const eng::Behaviour* owner, const std::string& where,
                  std::function<void()> onEarned, std::function<void()> onMissed) {
  AdsRules* ads = AdsRules::Instance();
  if (!ads) {
    eng::Log::Warning("Ads", "no ad rules: the rewarded ad \"" + where + "\" is not shown");
    if (onMissed) onMissed();
    return;
  }
  eng::Ref<eng::Behaviour> self(const_cast<eng::Behaviour*>(owner));
  const bool owned = owner != nullptr;
  ads->ShowRewardedVideo(
      [self, owned, onEarned = std::move(onEarned), onMissed = std::move(onMissed)](bool earned) {
        if (owned && !self) return;
        const std::function<void()>& next = earned ? onEarned : onMissed;
        if (next) next();
      },
      where);
}

void ShowInterstitial() {
  if (AdsRules* ads = AdsRules::Instance()) ads->ShowInterstitial("");
}

}  // namespace ropefall
