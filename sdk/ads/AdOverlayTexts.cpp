/*
 * Turns the state of a shown ad into the overlay's strings, with no state kept between calls.
 */
#include "sdk/ads/AdOverlayTexts.h"

#include <cmath>

namespace sdk {

namespace {
const char* Title(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Rewarded ad";
    case AdFormat::AppOpen:
      return "App-open ad";
    default:
      return "Interstitial ad";
  }
}
}  // namespace

AdOverlayTexts AdOverlayTexts::Of(const ShownAd& ad) {
  AdOverlayTexts t;
  t.title = Title(ad.format);
  t.network = ad.networkName + " test ad";
  const int seconds = static_cast<int>(std::ceil(ad.Remaining()));
  // A rewarded ad follows its rewardEarned flag, not the clock, so it can read "Reward in 0 s"
  // until the flag is set; other formats switch as soon as the time is up.
  if (ad.IsRewarded())
    t.countdown = ad.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
  else
    t.countdown = ad.Finished() ? "Ad over" : "Ends in " + std::to_string(seconds) + " s";
  t.close = "Close";
  return t;
}

}  // namespace sdk
