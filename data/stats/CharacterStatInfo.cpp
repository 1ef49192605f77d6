/*
 * Copies stat lists between a data record and a unit's live stats, and searches them by kind in
 * list order.
 */
#include "data/stats/CharacterStatInfo.h"

#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void CharacterStatInfo::Reflect(eng::TypeBuilder<CharacterStatInfo>& t) {
  t.Field("stats", &CharacterStatInfo::stats).UniqueKey("statType");
}

CharacterStatInfo CharacterStatInfo::Clone() const {
  CharacterStatInfo copy;
  copy.stats.reserve(stats.size());
  for (const BaseStat& stat : stats) copy.stats.push_back(stat.Clone());
  return copy;
}

// Base and live value are scaled alike, so their ratio is kept: 100 and 40 at 0.5 become 50 and
// 20.
CharacterStatInfo CharacterStatInfo::Clone(float scaleStat) const {
  CharacterStatInfo copy;
  copy.stats.reserve(stats.size());
  for (const BaseStat& stat : stats) copy.stats.push_back(stat.Clone(scaleStat));
  return copy;
}

// Takes the unit's stats as they stand, including zero stats its indexer has added and any health
// already lost.
CharacterStatInfo CharacterStatInfo::Clone(const BaseCharacterStats& characterStats,
                                           float scaleStat) {
  CharacterStatInfo copy;
  for (const BaseStat& stat : characterStats.CharacterStats())
    copy.stats.push_back(stat.Clone(scaleStat));
  return copy;
}

// The pointer leads into the list, so adding to the list can invalidate it.
BaseStat* CharacterStatInfo::Find(CharacterStatType type) {
  for (BaseStat& stat : stats)
    if (stat.statType == type) return &stat;
  return nullptr;
}

const BaseStat* CharacterStatInfo::Find(CharacterStatType type) const {
  for (const BaseStat& stat : stats)
    if (stat.statType == type) return &stat;
  return nullptr;
}

}  // namespace ropefall
