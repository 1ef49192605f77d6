#pragma once
// The ads the popups ask for, through the game's ad rules. A rewarded ad's `onEarned` runs
// later, on the main thread, only when the ad was watched to its reward and `owner` (when given)
// still lives; a failed ad earns nothing, and one closed early does not even answer. Without ad
// rules in the scene nothing is shown and nothing is earned.

#include <functional>
#include <string>

namespace eng {
class Behaviour;
}

namespace ropefall {

void ShowRewarded(const eng::Behaviour* owner, const std::string& where,
                  std::function<void()> onEarned);
void ShowInterstitial();

}  // namespace ropefall
