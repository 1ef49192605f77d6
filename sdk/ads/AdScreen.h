#pragma once
// The one full-screen ad on screen, as the player sees it: which network and format, how long
// it runs, how much is left, whether a rewarded ad has earned its reward, and the close button.
// The ad overlay draws it; tests and the overlay's button close it.
//
//   if (const sdk::ShownAd* ad = sdk::AdScreen::Current()) ad->Remaining();
//   sdk::AdScreen::Close();   // the close button
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk {

struct ShownAd {
  std::string networkName;
  std::string unitId;
  AdFormat format = AdFormat::Interstitial;
  float duration = 0;
  float elapsed = 0;
  bool rewardEarned = false;
  bool closing = false;

  float Remaining() const { return duration > elapsed ? duration - elapsed : 0; }
  bool Finished() const { return elapsed >= duration; }
  bool IsRewarded() const { return format == AdFormat::Rewarded; }
};

class AdScreen {
 public:
  // The ad on screen; null when none is.
  static const ShownAd* Current();
  // The player's close button: the ad leaves the screen and its network reports it hidden in
  // the next frame. A rewarded ad closed before its end earns nothing. Nothing when no ad is on.
  static void Close();

  // Network side: puts `ad` on the screen (false when another one is on) and gives the close
  // button to `onClose`, which runs once inside Close.
  static bool Begin(std::shared_ptr<ShownAd> ad, std::function<void()> onClose);
  // Network side: the ad has left the screen.
  static void End(const ShownAd* ad);
  static void Reset();
};

}  // namespace sdk
