#pragma once
// What the ad overlay says about the ad on the screen: which ad it is, its countdown in whole
// seconds (rounded up, so it reads 1 until the very end), and the close button's label.
//
//   AdOverlayTexts t = AdOverlayTexts::Of(*sdk::AdScreen::Current());
//   // rewarded, 11.2 s left: "Rewarded ad", "Reward in 12 s", "Close"
//
// A rewarded ad closed before its countdown ends earns nothing; the countdown says so until then.

#include <string>

#include "sdk/ads/AdScreen.h"

namespace sdk {

struct AdOverlayTexts {
  std::string title;
  std::string network;
  std::string countdown;
  std::string close;

  static AdOverlayTexts Of(const ShownAd& ad);
};

}  // namespace sdk
