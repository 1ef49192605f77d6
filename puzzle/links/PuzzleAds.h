#pragma once
// The puzzle's one way to a rewarded ad. It keeps the ad rules' contract: onComplete(true) when
// the reward was earned, onComplete(false) when the ad failed to show, and no call at all when
// the player closed it early; it never calls back inside the request, and a later request
// replaces a pending one. Until the game's ad manager exists a sandbox answers, one frame
// later, with the outcome set here (earned by default). Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace ropefall {

enum class SandboxAdOutcome { Earned, Failed, ClosedEarly };

class PuzzleAds {
 public:
  static void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& where);

  // The sandbox's answer to the requests from now on.
  static void SetSandboxOutcome(SandboxAdOutcome outcome);
  // Where each request came from, oldest first.
  static const std::vector<std::string>& Requests();
};

}  // namespace ropefall
