/*
 * Keeps the player's place in the campaign and the boss maxima in a single record under a fixed
 * key. Create loads it and checks its numbers; the methods that change it then save it whole,
 * except ResetStatBoss, which leaves saving to its callers. The maxima belong to one chapter: they
 * rise through UpdateStatBoss and are cleared when the chapter changes.
 */
#include "data/player/PlayerCampaignInfo.h"

#include <limits>

#include "data/player/SavedRecord.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void PlayerCampaignInfo::Reflect(eng::TypeBuilder<PlayerCampaignInfo>& t) {
  t.Field("playerCurrentHero", &PlayerCampaignInfo::playerCurrentHero);
  t.Field("playerCurrentLevelCampaign", &PlayerCampaignInfo::playerCurrentLevelCampaign);
  t.Field("playerMaxLevelCampaign", &PlayerCampaignInfo::playerMaxLevelCampaign);
  t.Field("currentProcessChapter", &PlayerCampaignInfo::currentProcessChapter);
  t.Field("atkMax", &PlayerCampaignInfo::atkMax);
  t.Field("healthMax", &PlayerCampaignInfo::healthMax);
  t.Field("defMax", &PlayerCampaignInfo::defMax);
}

PlayerCampaignInfo PlayerCampaignInfo::Create() {
  PlayerCampaignInfo r;
  if (LoadSavedRecord(KEY, r, FirstWrite::AtCreation) == RecordLoad::Loaded) {
    const float big = std::numeric_limits<float>::max();
    KeepInRange(KEY, "playerCurrentHero", r.playerCurrentHero, 0, kSavedLevelLimit, 0);
    KeepInRange(KEY, "playerCurrentLevelCampaign", r.playerCurrentLevelCampaign, 0,
                kSavedLevelLimit, 0);
    KeepInRange(KEY, "playerMaxLevelCampaign", r.playerMaxLevelCampaign, 0, kSavedLevelLimit, 0);
    KeepInRange(KEY, "currentProcessChapter", r.currentProcessChapter, 0, kSavedLevelLimit, 0);
    // The bounds admit any finite float, negative ones included; the last argument matches the
    // member's starting value.
    KeepInRange(KEY, "atkMax", r.atkMax, -big, big, 1.f);
    KeepInRange(KEY, "healthMax", r.healthMax, -big, big, 1.f);
    KeepInRange(KEY, "defMax", r.defMax, -big, big, 0.f);
  }
  return r;
}

void PlayerCampaignInfo::Save() const { JsonHelper::SaveRecord(KEY, *this); }

void PlayerCampaignInfo::ChangeHeroCurrent(int id) {
  playerCurrentHero = id;
  Save();
}

void PlayerCampaignInfo::UpdateProcess(int wave, int chapter) {
  // With chapter 4 current, a report for chapter 3 is dropped, so replaying an old chapter does
  // not overwrite the progress of the current one.
  if (chapter < playerCurrentLevelCampaign) return;
  currentProcessChapter = wave;
  Save();
}

void PlayerCampaignInfo::ChangeLevelCampaign(int id) {
  playerCurrentLevelCampaign = id;
  // Clears the maxima before the save, so the stored record never pairs the new chapter with the
  // old chapter's enemies.
  ResetStatBoss();
  Save();
}

void PlayerCampaignInfo::LevelUp() {
  playerCurrentLevelCampaign += 1;
  currentProcessChapter = 0;
  ResetStatBoss();
  // Winning a replayed chapter 2 when 5 is the furthest moves on to 3 and keeps 5; winning chapter
  // 5 raises both to 6.
  if (playerMaxLevelCampaign < playerCurrentLevelCampaign)
    playerMaxLevelCampaign = playerCurrentLevelCampaign;
  Save();
}

void PlayerCampaignInfo::ResetStatBoss() {
  // From 0, the first positive value of the new chapter becomes the maximum.
  atkMax = 0;
  healthMax = 0;
  defMax = 0;
}

void PlayerCampaignInfo::UpdateStatBoss(CharacterStatType statType, float value) {
  // Points at the member to raise, so one comparison and one save serve all three kinds; other
  // kinds return without a save.
  float* maximum = nullptr;
  switch (statType) {
    case CharacterStatType::Def:
      maximum = &defMax;
      break;
    case CharacterStatType::Hp:
      maximum = &healthMax;
      break;
    case CharacterStatType::Atk:
      maximum = &atkMax;
      break;
    default:
      return;
  }
  // Written as a negated test so that NaN, which compares false with everything, is turned away
  // together with equal and lower values.
  if (!(value > *maximum)) return;
  *maximum = value;
  Save();
}

}  // namespace ropefall
