#pragma once
// The saved record of one blessing, under "booster_item_key_<type>": its level, the activations
// since the last level, whether a run is on and when it ends (local wall-clock seconds), and
// whether the free first activation is still there. Created on first use and stored at once;
// the duration and the activations per level are copied from the asset then.

#include <cstdint>
#include <string>

#include "data/blessings/BoosterType.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct PlayerInfoBoosterItem {
  static constexpr const char* KEY_PREFIX = "booster_item_key";

  BoosterType boosterType = BoosterType::Attack;
  int currentLevel = 0;
  int currentExp = 0;
  float durationBlessing = 0;
  bool isUsing = false;
  int expNeedUpgrade = 0;
  int64_t timeToEndBlessing = 0;
  bool isFreeFirstUse = true;

  static std::string Key(BoosterType type);
  static PlayerInfoBoosterItem Create(int expNeedUpgrade, BoosterType type,
                                      float durationEffectUse);

  // The local wall-clock time stamp of now.
  static int64_t CurrentTime();
  // The run's end is still ahead; when it is not, clears isUsing and stores (every such call).
  bool IsUsing();
  void CheckUsing();
  int64_t GetRemainingTimeInSeconds() const;
  // One activation: a new run and one experience point; nothing while a run is on.
  void AddExp();
  // A fresh end time when no run is on (not stored).
  void LoadTimeToEndBlessing();
  void SetIsUsing(bool isUse);
  void SetIsFirstTimeFree(bool value);

  static void Reflect(eng::TypeBuilder<PlayerInfoBoosterItem>& t);

  void Save() const;
};

}  // namespace ropefall
