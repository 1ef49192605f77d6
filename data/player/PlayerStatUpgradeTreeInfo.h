#pragma once
// The totals bought in the stat-upgrade tree. The count of bought nodes persists under its own
// key and is not part of the record's text. A new record is stored at its first change.

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"
#include "foundation/storage/SettingVar.h"

namespace ropefall {

struct PlayerStatUpgradeTreeInfo {
  static constexpr const char* KEY = "player_stat_upgrade_tree";
  static constexpr const char* NODE_KEY = "current_node_is_collected";

  IntVar currentNodeIsCollected{NODE_KEY, 0};
  float currentUpgradeAtk = 0;
  float currentUpgradeHp = 0;
  float currentUpgradeDef = 0;

  PlayerStatUpgradeTreeInfo() = default;
  PlayerStatUpgradeTreeInfo(const PlayerStatUpgradeTreeInfo&) = delete;
  PlayerStatUpgradeTreeInfo& operator=(const PlayerStatUpgradeTreeInfo&) = delete;

  // Loads `record` from its key (the record holds a setting object, so it is filled in place).
  static void Create(PlayerStatUpgradeTreeInfo& record);
  void Save() const;

  // Adds `amount` to the total of Atk, Hp or Def (any other kind adds to none), passes the
  // change to the hero's stat sheet either way, then stores the record.
  void UpdateStat(CharacterStatType statType, float amount);

  static void Reflect(eng::TypeBuilder<PlayerStatUpgradeTreeInfo>& t);
};

}  // namespace ropefall
