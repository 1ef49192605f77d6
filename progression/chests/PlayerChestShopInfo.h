#pragma once
// The player's chest keys and today's free and ad opens of each kind, stored under the empty
// key "" (no other record uses it). Made once per run by ChestShopData; the first use in the
// first session of a local day clears the daily fields and stores them at once, keys kept.
// A record that was never stored waits for its first change.

#include "engine/content/ReflectionFwd.h"
#include "progression/chests/ChestType.h"

namespace ropefall {

struct PlayerChestShopInfo {
  static constexpr const char* KEY = "";

  int currentSilverKey = 0;
  int currentGoldenKey = 0;
  bool isUseFreeSliverToDay = false;
  bool isUseFreeGoldenToDay = false;
  int playerWatchSliverAdsCount = 0;
  int playerWatchGoldenAdsCount = 0;

  static PlayerChestShopInfo Create();
  void Save() const;
  // The free open when it is still there, otherwise one more ad open; stored.
  void WatchAds(ChestType chestType);
  void AddSliverKey(int amount);
  void AddGoldenKey(int amount);

  static void Reflect(eng::TypeBuilder<PlayerChestShopInfo>& t);
};

}  // namespace ropefall
