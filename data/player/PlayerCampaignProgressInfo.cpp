/*
 * Remembers the spells taken during a campaign run and the wave reached, so the spells can be
 * applied again later. Spells are stored as plain values, not as references to their assets, and
 * UsingSpellUsed turns those values back into spells through the current battle's spell set. Each
 * change is saved at once.
 */
#include "data/player/PlayerCampaignProgressInfo.h"

#include "battle/front/BattleFront.h"
#include "data/player/SavedRecord.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/spells/SOSpells.h"
#include "engine/content/Reflection.h"

namespace ropefall {

namespace {
// These three values are the spell's identity: adding and removing both build them here, and the
// replay looks the spell up by the same three.
SpellSaveData SaveDataOf(const SOBaseSpellItem& spell) {
  return SpellSaveData{spell.spellType, spell.rarityType, spell.valueAdd};
}
}  // namespace

void SpellSaveData::Reflect(eng::TypeBuilder<SpellSaveData>& t) {
  t.Field("spellType", &SpellSaveData::spellType);
  t.Field("rarityType", &SpellSaveData::rarityType);
  t.Field("valueAdd", &SpellSaveData::valueAdd);
}

void PlayerCampaignProgressInfo::Reflect(eng::TypeBuilder<PlayerCampaignProgressInfo>& t) {
  t.Field("lstSpellSaveUsed", &PlayerCampaignProgressInfo::lstSpellSaveUsed);
  t.Field("currentWave", &PlayerCampaignProgressInfo::currentWave);
  t.Field("currentCampaign", &PlayerCampaignProgressInfo::currentCampaign);
  t.Field("currentHeroUsed", &PlayerCampaignProgressInfo::currentHeroUsed);
}

PlayerCampaignProgressInfo PlayerCampaignProgressInfo::Create() {
  PlayerCampaignProgressInfo r;
  if (LoadSavedRecord(KEY, r, FirstWrite::AtFirstChange) == RecordLoad::Loaded)
    KeepInRange(KEY, "currentWave", r.currentWave, 0, kSavedLevelLimit, 0);
  return r;
}

void PlayerCampaignProgressInfo::Save() const { JsonHelper::SaveRecord(KEY, *this); }

void PlayerCampaignProgressInfo::AddSpellUsed(const SOBaseSpellItem& spell) {
  lstSpellSaveUsed.push_back(SaveDataOf(spell));
  Save();
}

void PlayerCampaignProgressInfo::RemoveSpellUsed(const SOBaseSpellItem& spell) {
  // Drops each row equal to this spell, so one recorded twice disappears completely; with no match
  // the list stays as it is.
  std::erase(lstSpellSaveUsed, SaveDataOf(spell));
  Save();
}

void PlayerCampaignProgressInfo::UsingSpellUsed() const {
  // Needs a running battle that has a spell set; without one nothing is applied and the saved list
  // is kept.
  IBattleFront* front = BattleFront::Current();
  SOSpells* spells = front ? front->SpellUsing() : nullptr;
  if (!spells) return;
  // A copy: a spell's use may record or reset spells of the run.
  const std::vector<SpellSaveData> taken = lstSpellSaveUsed;
  // Applies the spells in the order they were taken. An entry that the set no longer knows is
  // skipped and the rest still run.
  for (const SpellSaveData& entry : taken) {
    if (SOBaseSpellItem* spell =
            spells->GetSpellByType(entry.spellType, entry.rarityType, entry.valueAdd))
      spell->UseSpell();
  }
}

void PlayerCampaignProgressInfo::UpdateWave(int wave) {
  currentWave = wave;
  Save();
}

void PlayerCampaignProgressInfo::Reset() {
  // Clears the list and the wave together before one save, so no stored record holds old spells
  // with wave 0.
  lstSpellSaveUsed.clear();
  currentWave = 0;
  Save();
}

}  // namespace ropefall
