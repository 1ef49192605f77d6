#pragma once
// The stat list a fighter is created from, as data assets hold it for every hero and enemy.
// Each stat kind stands at most once in a list (content is checked for it).

#include <vector>

#include "data/stats/BaseStat.h"

namespace ropefall {

class BaseCharacterStats;

struct CharacterStatInfo {
  std::vector<BaseStat> stats;

  // Deep copies, in the same order; changing a copy never changes the source.
  CharacterStatInfo Clone() const;
  CharacterStatInfo Clone(float scaleStat) const;
  // From a unit's live stats, every stat scaled by `scaleStat` (support heroes and summons).
  static CharacterStatInfo Clone(const BaseCharacterStats& characterStats, float scaleStat);

  // The first stat of that kind, or null.
  BaseStat* Find(CharacterStatType type);
  const BaseStat* Find(CharacterStatType type) const;

  static void Reflect(eng::TypeBuilder<CharacterStatInfo>& t);
};

}  // namespace ropefall
