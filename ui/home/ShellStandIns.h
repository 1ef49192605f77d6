#pragma once
// What the shell calls of features that are still to be built, each a narrow stand-in to be
// deleted when its feature lands:
// - the shop's red-dot sources answer "nothing claimable".

namespace ropefall {

class ShopNotifyStandIn {
 public:
  static bool CanCollectFreeGem() { return false; }
  static bool CanExchangeByAds() { return false; }
  static bool CanCollectChest(bool /*golden*/) { return false; }
  static bool CanOpenChestWithKey(bool /*golden*/) { return false; }
};

}  // namespace ropefall
