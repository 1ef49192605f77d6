/*
 * Loads, raises and stores the totals bought in the upgrade tree. UpdateStat adds to the record
 * and hands the same amount on to the stat sheet, so the two move in step without the totals being
 * read again.
 */
#include "data/player/PlayerStatUpgradeTreeInfo.h"

#include <limits>

#include "data/player/SavedRecord.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void PlayerStatUpgradeTreeInfo::Reflect(eng::TypeBuilder<PlayerStatUpgradeTreeInfo>& t) {
  t.Field("currentUpgradeAtk", &PlayerStatUpgradeTreeInfo::currentUpgradeAtk);
  t.Field("currentUpgradeHp", &PlayerStatUpgradeTreeInfo::currentUpgradeHp);
  t.Field("currentUpgradeDef", &PlayerStatUpgradeTreeInfo::currentUpgradeDef);
}

void PlayerStatUpgradeTreeInfo::Create(PlayerStatUpgradeTreeInfo& r) {
  if (LoadSavedRecord(KEY, r, FirstWrite::AtFirstChange) == RecordLoad::Loaded) {
    // The limits span all finite floats, negative ones included, so just infinities and
    // not-a-number values fall back to 0.
    const float big = std::numeric_limits<float>::max();
    KeepInRange(KEY, "currentUpgradeAtk", r.currentUpgradeAtk, -big, big, 0.f);
    KeepInRange(KEY, "currentUpgradeHp", r.currentUpgradeHp, -big, big, 0.f);
    KeepInRange(KEY, "currentUpgradeDef", r.currentUpgradeDef, -big, big, 0.f);
  }
}

void PlayerStatUpgradeTreeInfo::Save() const { JsonHelper::SaveRecord(KEY, *this); }

void PlayerStatUpgradeTreeInfo::UpdateStat(CharacterStatType statType, float amount) {
  switch (statType) {
    case CharacterStatType::Def:
      currentUpgradeDef += amount;
      break;
    case CharacterStatType::Hp:
      currentUpgradeHp += amount;
      break;
    case CharacterStatType::Atk:
      currentUpgradeAtk += amount;
      break;
    default:
      break;
  }
  // The sheet gets the increase, not the new total. Without a sheet the purchase is still stored.
  if (TotalStatInfo* sheet = TotalStatInfo::Instance()) sheet->UpdateStat(statType, amount);
  Save();
}

}  // namespace ropefall
