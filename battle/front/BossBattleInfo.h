#pragma once
// What the battle reads of the selected boss of the boss event: its unit and how its attack
// grows. The boss event's data (which boss is selected, its tickets and ranking) belongs to the
// progression subsystem, which installs the selected boss's record here; until it exists only
// tests install one.

#include <string>

#include "data/campaign/SOEnemyData.h"
#include "engine/content/DataAsset.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

// The boss of the event; its name is what analytics and the per-boss saved keys carry.
enum class BossBattleType : int { Boss1 = 0, Boss2 = 1, Boss3 = 2 };

struct BossBattleInfo {
  ::ropefall::EnemyUnitInfo EnemyUnitInfo;
  float interval = 2;            // seconds of game time between two growth steps of its attack
  float increasePercent = 0.2f;  // fraction its current Atk grows by at each step
  int maxBossSpellPicks = 3;
  float PercentStatAtkBase = 0.1f;  // its attack as a fraction of the hero's

  static void Reflect(eng::TypeBuilder<BossBattleInfo>& t);
};

// One boss of the event as content holds it (content/data/boss/). The battle reads its type,
// name, battle parameters and starting balls; the boss event's rewards, tickets and ranking
// join this asset when the event is built.
class SOBossBattleItem : public eng::DataAsset {
 public:
  BossBattleType bossBattleType = BossBattleType::Boss1;
  std::string nameBoss;
  BossBattleInfo bossBattleInfos;
  int ballPuzzleBegin = 300;  // the run's starting balls in a boss fight

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOBossBattleItem>& t);
};

class BossEvent {
 public:
  // The selected boss's record, or null. `info` is owned by the caller and must be
  // uninstalled (Install(nullptr)) before it goes away.
  static const BossBattleInfo* Current();
  static void Install(const BossBattleInfo* info);
  // The selected boss with its record (InstallItem installs both), or null.
  static const SOBossBattleItem* CurrentItem();
  static void InstallItem(const SOBossBattleItem* item);
};

}  // namespace ropefall
