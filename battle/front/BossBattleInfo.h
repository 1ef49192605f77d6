#pragma once
// What the battle reads of the selected boss of the boss event: its unit and how its attack
// grows. The boss event's data (which boss is selected, its tickets and ranking) belongs to the
// progression subsystem, which installs the selected boss's record here; until it exists only
// tests install one.

#include "data/campaign/SOEnemyData.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct BossBattleInfo {
  ::ropefall::EnemyUnitInfo EnemyUnitInfo;
  float interval = 2;            // seconds of game time between two growth steps of its attack
  float increasePercent = 0.2f;  // fraction its current Atk grows by at each step
  int maxBossSpellPicks = 3;
  float PercentStatAtkBase = 0.1f;  // its attack as a fraction of the hero's

  static void Reflect(eng::TypeBuilder<BossBattleInfo>& t);
};

class BossEvent {
 public:
  // The selected boss's record, or null. `info` is owned by the caller and must be
  // uninstalled (Install(nullptr)) before it goes away.
  static const BossBattleInfo* Current();
  static void Install(const BossBattleInfo* info);
};

}  // namespace ropefall
