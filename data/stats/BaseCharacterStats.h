#pragma once
// A battle unit's live stats: its own copies of the stats it was created from, keyed by kind.
// The indexer hands out the unit's live stat; a change of it is the unit's live value.
//
// A kind the unit was not given is added as a zero stat to this unit (logged once, when it is
// added) rather than failing: callers write through the indexer, so each unit needs a stat of
// its own. Stats live in a deque, so a reference handed out stays valid until the next Init.

#include <deque>
#include <map>

#include "data/stats/BaseStat.h"

namespace ropefall {

struct CharacterStatInfo;

class BaseCharacterStats {
 public:
  BaseCharacterStats() = default;
  // A copy keys its own stats (a pooled unit's clone must not share its template's).
  BaseCharacterStats(const BaseCharacterStats& other);
  BaseCharacterStats& operator=(const BaseCharacterStats& other);

  // Copies every stat of `statInfo` scaled by `scaleStat` (the record is never changed), keys
  // them, and starts every stat full (live value = base value).
  void Init(const CharacterStatInfo& statInfo, float scaleStat);
  // Rebuilds the keys from the list; the first stat of a kind wins.
  void GenerateCachedStats();
  // Replaces the list with one stat of every kind at 1 and 1; the keys follow the new list (the
  // old stats are gone, so keys to them cannot be kept).
  void Generate();

  BaseStat& operator[](CharacterStatType type);
  bool Has(CharacterStatType type) const { return _cachedStats.count(type) != 0; }

  const std::deque<BaseStat>& CharacterStats() const { return _characterStats; }

 private:
  std::deque<BaseStat> _characterStats;
  std::map<CharacterStatType, BaseStat*> _cachedStats;
};

}  // namespace ropefall
