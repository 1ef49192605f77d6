#pragma once
// The unfinished run: the wave a resumed run starts at and the spells taken in it, in the order
// taken. A new record is stored at its first change.

#include <vector>

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

class SOBaseSpellItem;

// One spell taken, as the run's record keeps it.
struct SpellSaveData {
  SpellType spellType = SpellType::None;
  RarityType rarityType = RarityType::UnCommon;
  float valueAdd = 0;

  bool operator==(const SpellSaveData&) const = default;
  static void Reflect(eng::TypeBuilder<SpellSaveData>& t);
};

struct PlayerCampaignProgressInfo {
  static constexpr const char* KEY = "Player_campaign_progress_info";

  std::vector<SpellSaveData> lstSpellSaveUsed;
  int currentWave = 0;      // from 0; 0 means nothing to resume
  int currentCampaign = 0;  // stored, never used
  int currentHeroUsed = 0;  // stored, never used

  static PlayerCampaignProgressInfo Create();
  void Save() const;

  bool IsCampaignProgress() const { return currentWave > 0; }
  void AddSpellUsed(const SOBaseSpellItem& spell);
  // Removes every entry equal to the spell in type, rarity and value.
  void RemoveSpellUsed(const SOBaseSpellItem& spell);
  // Applies every recorded spell again through the current hero's spell set, in the order
  // taken; entries it has no spell for are skipped. The list is not changed.
  void UsingSpellUsed() const;
  void UpdateWave(int wave);
  void Reset();
  void OnCampaignEnd() { Reset(); }
  const std::vector<SpellSaveData>& LstSpellSaveUsed() const { return lstSpellSaveUsed; }

  static void Reflect(eng::TypeBuilder<PlayerCampaignProgressInfo>& t);
};

}  // namespace ropefall
