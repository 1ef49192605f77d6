#pragma once
// What the ad rules read of the battle: whether a fight runs in the boss mode. The battle
// controller installs the probe while it is enabled (the services do not see the battle);
// without one the answer is false.
//
//   AdsGameData::SetBossBattleProbe([] { return BattleIsBossFight(); });
//
// Main thread only.

#include <functional>

namespace ropefall {

class AdsGameData {
 public:
  AdsGameData() = delete;

  static bool IsBossBattleActive();
  static void SetBossBattleProbe(std::function<bool()> probe);
};

}  // namespace ropefall
