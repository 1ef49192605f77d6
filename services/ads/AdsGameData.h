#pragma once
// What the ad rules read of the rest of the game: the remove-ads purchases, the chapters
// reached and played, and whether a boss fight is on.
//
//   if (AdsGameData::IsRemoveAdsAll().Value()) ...
//
// Main thread only.

#include <functional>

namespace ropefall {

class BooleanVar;

class AdsGameData {
 public:
  AdsGameData() = delete;

  // The encrypted switches "rm_a_key_all" and "rm_a_key".
  static BooleanVar& IsRemoveAdsAll();
  static BooleanVar& IsRemoveAdsInter();
  // The 0-based highest chapter reached, and the chapter played next.
  static int MaxChapter();
  static int CurrentChapter();
  // Until the player model lands: the chapters the two reads above give.
  static void SetChaptersStandIn(int maxChapter, int currentChapter);

  // Whether a battle runs in the boss mode. The battle installs the probe; false without one.
  static bool IsBossBattleActive();
  static void SetBossBattleProbe(std::function<bool()> probe);
};

}  // namespace ropefall
