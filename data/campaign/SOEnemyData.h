#pragma once
// An enemy catalogue: the enemy definitions a chapter look's waves draw from.

#include <string>
#include <vector>

#include "data/stats/CharacterStatInfo.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Prefab.h"

namespace ropefall {

struct EnemyUnitInfo {
  int idEnemy = 0;
  CharacterType characterType = CharacterType::EnemyNormal;
  CharacterAttackType characterAttackType = CharacterAttackType::Melee;
  eng::AssetRef<eng::Prefab> unitTemplate;  // the unit spawned
  CharacterStatInfo statInfo;               // every stat kind the scaling sets

  static void Reflect(eng::TypeBuilder<EnemyUnitInfo>& t);
};

class SOEnemyData : public eng::DataAsset {
 public:
  std::vector<EnemyUnitInfo> characters;

  // One of the definitions of that kind, drawn uniformly; the first definition when none
  // matches; null for an empty catalogue.
  EnemyUnitInfo* GetEnemy(CharacterType characterType, CharacterAttackType characterAttackType);
  EnemyUnitInfo* GetEnemy(int id);
  // Appends a 0 stat of every kind from CritChance upward that a definition lacks (authoring).
  void SetupStat();

  // Every kind a chapter can ask for needs a definition, and every definition the stats the
  // scaling writes.
  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOEnemyData>& t);
};

}  // namespace ropefall
