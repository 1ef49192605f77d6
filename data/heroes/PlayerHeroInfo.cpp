/*
 * Loads, levels and stores the progress of one hero in a record keyed by the hero's id. Create
 * fills in the starting values, then lets a stored record replace them and checks its numbers.
 * After that, the methods that change the record save it whole before they return. LevelUp also
 * reaches outside the record: it asks the catalogue for the selected hero, measures that hero's
 * stats around each change and passes the gains to the stat sheet.
 */
#include "data/heroes/PlayerHeroInfo.h"

#include <cmath>
#include <limits>

#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/RecordKey.h"
#include "data/player/SavedRecord.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void PlayerHeroInfo::Reflect(eng::TypeBuilder<PlayerHeroInfo>& t) {
  t.Field("idHero", &PlayerHeroInfo::idHero);
  t.Field("isUnlock", &PlayerHeroInfo::isUnlock);
  t.Field("currentLevel", &PlayerHeroInfo::currentLevel);
  t.Field("currentLevelAtk", &PlayerHeroInfo::currentLevelAtk);
  t.Field("currentLevelHp", &PlayerHeroInfo::currentLevelHp);
  t.Field("currentLevelDefense", &PlayerHeroInfo::currentLevelDefense);
  t.Field("maxLevelCanUpgrade", &PlayerHeroInfo::maxLevelCanUpgrade);
  t.Field("priceTokenUpgrade", &PlayerHeroInfo::priceTokenUpgrade);
  t.Field("priceCardUpgrade", &PlayerHeroInfo::priceCardUpgrade);
}

std::string PlayerHeroInfo::Key(int id) { return RecordKey(KEY_PREFIX, id); }

PlayerHeroInfo PlayerHeroInfo::Create(int id, int maxLevel) {
  PlayerHeroInfo r;
  r.idHero = id;
  r.isUnlock = id == 0;
  r.maxLevelCanUpgrade = maxLevel;
  const std::string key = Key(id);
  // Only a loaded record goes through the checks; a new one holds the values set above.
  if (LoadSavedRecord(key, r, FirstWrite::AtCreation) == RecordLoad::Loaded) {
    const int limit = kSavedLevelLimit;
    KeepInRange(key, "currentLevel", r.currentLevel, 0, limit, 0);
    KeepInRange(key, "currentLevelAtk", r.currentLevelAtk, 0, limit, 0);
    KeepInRange(key, "currentLevelHp", r.currentLevelHp, 0, limit, 0);
    KeepInRange(key, "currentLevelDefense", r.currentLevelDefense, 0, limit, 0);
    KeepInRange(key, "maxLevelCanUpgrade", r.maxLevelCanUpgrade, 0, limit, maxLevel);
    // LevelUp sets a price of 20 + 10 * level, so 100 times the level limit leaves room for the
    // price of each level the checks accept.
    KeepInRange(key, "priceTokenUpgrade", r.priceTokenUpgrade, 0, 100 * limit, kFirstPrice);
    KeepInRange(key, "priceCardUpgrade", r.priceCardUpgrade, 0, 100 * limit, kFirstPrice);
  }
  return r;
}

void PlayerHeroInfo::Save() const { JsonHelper::SaveRecord(Key(idHero), *this); }

void PlayerHeroInfo::UnlockHero() {
  isUnlock = true;
  Save();
}

int PlayerHeroInfo::CurrentLevelStat(CharacterStatType stat) const {
  if (stat == CharacterStatType::Hp) return currentLevelHp;
  if (stat == CharacterStatType::Atk) return currentLevelAtk;
  return currentLevelDefense;
}

// Takes no tokens or cards and does not compare the prices with what the player has; it only
// raises the levels and sets the next prices.
void PlayerHeroInfo::LevelUp() {
  if (currentLevel == maxLevelCanUpgrade) return;
  currentLevel += 1;
  SOHeroData* heroes = SOHeroData::Instance();
  SOHeroUnitInfo* selected = heroes ? heroes->CurrentDataHero() : nullptr;
  TotalStatInfo* sheet = TotalStatInfo::Instance();
  struct Step {
    CharacterStatType stat;
    int PlayerHeroInfo::*level;
  };
  // Pairs each growing stat with the level field that StatValue reads for it; a wrong pair would
  // yield a gain of 0 for that stat.
  const Step steps[] = {{CharacterStatType::Atk, &PlayerHeroInfo::currentLevelAtk},
                        {CharacterStatType::Hp, &PlayerHeroInfo::currentLevelHp},
                        {CharacterStatType::Def, &PlayerHeroInfo::currentLevelDefense}};
  for (const Step& step : steps) {
    // The selected hero's value before and after: it changes only when this is its record.
    const float before = selected ? selected->StatValue(step.stat) : 0.f;
    // Must stand between the two reads. With base 100 and rate 0.15, going from level 0 to 1 moves
    // the value from 100 to 115.
    this->*step.level += 1;
    const float after = selected ? selected->StatValue(step.stat) : 0.f;
    // The sheet is handed the difference, 15 in that example, not the new value; for a hero that
    // is not selected it is 0.
    if (sheet) sheet->UpdateStat(step.stat, after - before);
  }
  // Uses the level already raised, so reaching level 1 makes the next one cost 20 + 10 * 1 = 30 of
  // each.
  priceCardUpgrade = kFirstPrice + 10 * currentLevel;
  priceTokenUpgrade = kFirstPrice + 10 * currentLevel;
  Save();
}

void PlayerHeroInfo::ResetLevel() {
  currentLevel = 0;
  currentLevelAtk = 0;
  currentLevelHp = 0;
  currentLevelDefense = 0;
  Save();
}

// Linear growth of 10 per level; the last two parameters have no effect. With n = 3 and a start of
// 20 the result is 50.
float PlayerHeroInfo::CalculateCardUpgrade(int n, int initialValue, int, int) {
  return static_cast<float>(initialValue + 10 * n);
}

float PlayerHeroInfo::CalculateTokenUpgrade(int n, float initialValue, float, float) {
  return initialValue + 10.f * static_cast<float>(n);
}

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. The tests come first because casting NaN
// or a value outside the int range is undefined behaviour.
int PlayerHeroInfo::ConvertFloatToInt(float value) {
  if (std::isnan(value)) return 0;
  // As a float this literal rounds up to 2147483648, the first value too big for an int, so >=
  // catches exactly the values that do not fit.
  if (value >= 2147483647.f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace ropefall
