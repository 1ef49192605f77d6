/*
 * Holds a unit's stats in a list, with a map of pointers into that list for lookup by kind.
 * Whatever replaces the list must rebuild the map before the next lookup, or its pointers dangle.
 */
#include "data/stats/BaseCharacterStats.h"

#include "data/stats/CharacterStatInfo.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace ropefall {

BaseCharacterStats::BaseCharacterStats(const BaseCharacterStats& other)
    : _characterStats(other._characterStats) {
  // The source's map points at the source's stats, so the keys are built anew from the copied
  // list.
  GenerateCachedStats();
}

BaseCharacterStats& BaseCharacterStats::operator=(const BaseCharacterStats& other) {
  if (this != &other) {
    _characterStats = other._characterStats;
    GenerateCachedStats();
  }
  return *this;
}

// A record of base 100 and live 40 at scale 2 is copied as 200 and 80, then filled to 200 and 200.
void BaseCharacterStats::Init(const CharacterStatInfo& statInfo, float scaleStat) {
  _characterStats.clear();
  for (const BaseStat& stat : statInfo.stats) _characterStats.push_back(stat.Clone(scaleStat));
  GenerateCachedStats();
  for (BaseStat& stat : _characterStats) stat.Init();
}

void BaseCharacterStats::GenerateCachedStats() {
  _cachedStats.clear();
  for (BaseStat& stat : _characterStats) _cachedStats.emplace(stat.statType, &stat);
}

void BaseCharacterStats::Generate() {
  _characterStats.clear();
  const CharacterStatType* all = AllCharacterStatTypes();
  for (int i = 0; i < kCharacterStatTypeCount; ++i) _characterStats.push_back({all[i], 1, 1});
  GenerateCachedStats();
}

BaseStat& BaseCharacterStats::operator[](CharacterStatType type) {
  auto found = _cachedStats.find(type);
  if (found != _cachedStats.end()) return *found->second;
  eng::Log::Warning("[Stats]", "a unit has no " + eng::EnumName(type) + " stat; it starts at 0");
  _characterStats.push_back(BaseStat{type, 0, 0});
  // Appending to a deque moves no existing element, so the pointers already in the map stay good.
  BaseStat& added = _characterStats.back();
  _cachedStats.emplace(type, &added);
  return added;
}

}  // namespace ropefall
