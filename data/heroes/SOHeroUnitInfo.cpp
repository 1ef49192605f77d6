/*
 * Turns one hero's configuration and saved levels into the stat values used outside. A value
 * starts from the base row in statInfo, grows by the stat's rate raised to the level held in the
 * saved record, and is rounded to one decimal. Both the record and the map of base stats are built
 * on first use and then kept, so the content fields must be loaded before either is asked for.
 * Results are not cached, so a level change shows in the next read.
 */
#include "data/heroes/SOHeroUnitInfo.h"

#include <cmath>

#include "data/spells/SOSpells.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace ropefall {

namespace {
// The kinds the hero stat sheet takes from the hero asset.
constexpr CharacterStatType kSheetStats[] = {
    CharacterStatType::Atk,        CharacterStatType::Hp,      CharacterStatType::Def,
    CharacterStatType::CritChance, CharacterStatType::CritDmg, CharacterStatType::BlockAttack};
}  // namespace

void SOHeroUnitInfo::Reflect(eng::TypeBuilder<SOHeroUnitInfo>& t) {
  t.Field("idHero", &SOHeroUnitInfo::idHero);
  t.Field("characterType", &SOHeroUnitInfo::characterType);
  t.Field("characterAttackType", &SOHeroUnitInfo::characterAttackType);
  t.Field("characterRarityType", &SOHeroUnitInfo::characterRarityType);
  t.Field("attackType", &SOHeroUnitInfo::attackType);
  t.Field("nameHero", &SOHeroUnitInfo::nameHero).Required();
  t.Field("nameWeapon", &SOHeroUnitInfo::nameWeapon);
  t.Field("modelForUIHome", &SOHeroUnitInfo::modelForUIHome);
  t.Field("modelForUIHero", &SOHeroUnitInfo::modelForUIHero);
  t.Field("unitTemplate", &SOHeroUnitInfo::unitTemplate);
  t.Field("statInfo", &SOHeroUnitInfo::statInfo).Required();
  t.Field("heroBuyType", &SOHeroUnitInfo::heroBuyType);
  t.Field("maxLevelCanUpgrade", &SOHeroUnitInfo::maxLevelCanUpgrade);
  t.Field("costBuyHeroByGem", &SOHeroUnitInfo::costBuyHeroByGem);
  t.Field("costBuyHeroByChapterUp", &SOHeroUnitInfo::costBuyHeroByChapterUp);
  t.Field("heroUiImgUnlock", &SOHeroUnitInfo::heroUiImgUnlock);
  t.Field("heroUiImgLock", &SOHeroUnitInfo::heroUiImgLock);
  t.Field("AtkIncreaseRate", &SOHeroUnitInfo::AtkIncreaseRate);
  t.Field("HpIncreaseRate", &SOHeroUnitInfo::HpIncreaseRate);
  t.Field("DefIncreaseRate", &SOHeroUnitInfo::DefIncreaseRate);
  t.Field("spellsOwn", &SOHeroUnitInfo::spellsOwn).Required();
}

// Checks each stat the sheet reads, so a missing row is reported at load time and not only when
// BaseValue first asks for it.
void SOHeroUnitInfo::OnLoaded(std::vector<std::string>& problems) {
  for (CharacterStatType stat : kSheetStats)
    if (!statInfo.Find(stat))
      problems.push_back("statInfo.stats: no " + eng::EnumName(stat) + " stat");
  // LevelUp stops only when the level equals the cap, and levels start at 0, so counting up would
  // never meet a negative cap.
  if (maxLevelCanUpgrade < 0) problems.push_back("maxLevelCanUpgrade: must not be negative");
  if (characterType != CharacterType::Hero)
    problems.push_back("characterType: a hero is of type Hero");
}

// Callers share this one object: changes made through the reference are what the value methods
// read next. The first call passes on idHero and the level cap, so changing those fields later
// does not reach the record.
PlayerHeroInfo& SOHeroUnitInfo::PlayerHeroInfo() {
  if (!_playerHeroInfo)
    _playerHeroInfo = std::make_unique<::ropefall::PlayerHeroInfo>(
        ::ropefall::PlayerHeroInfo::Create(idHero, maxLevelCanUpgrade));
  return *_playerHeroInfo;
}

const std::map<CharacterStatType, BaseStat*>& SOHeroUnitInfo::StatHero() {
  // A separate flag, not an empty map, marks the work as done, so a hero without stats is not
  // scanned again on each call.
  if (!_statsCached) {
    _statsCached = true;
    // The map points at the rows in statInfo and does not copy them, so the rows must stay where
    // they are once it is built. If a kind is listed twice, emplace keeps the first row.
    for (BaseStat& stat : statInfo.stats) _cachedStatHero.emplace(stat.statType, &stat);
  }
  return _cachedStatHero;
}

float SOHeroUnitInfo::BaseValue(CharacterStatType stat) {
  const auto& stats = StatHero();
  auto found = stats.find(stat);
  if (found != stats.end()) return found->second->initValue;
  // Falls back to 0 with a warning on each read, so the sheet still gets a number.
  eng::Log::Warning("[Hero]",
                    nameHero + " has no " + eng::EnumName(stat) + " stat; it counts as 0");
  return 0;
}

// Any kind but Hp and Atk uses the defence rate, the same fallback by which CurrentLevelStat gives
// the defence level.
float SOHeroUnitInfo::RateOf(CharacterStatType stat) const {
  if (stat == CharacterStatType::Hp) return HpIncreaseRate;
  if (stat == CharacterStatType::Atk) return AtkIncreaseRate;
  return DefIncreaseRate;
}

float SOHeroUnitInfo::CalculateStatUpgrade(int n, CharacterStatType stat) {
  return CalculateStatUpgrade(n, BaseValue(stat), RateOf(stat));
}

// With base 10, rate 0.15 and level 2 the product is about 13.225; times 10 that is 132.25, which
// rounds to 132 and gives 13.2. Level 0 leaves the base, apart from the rounding.
float SOHeroUnitInfo::CalculateStatUpgrade(int n, float statBase, float increaseRate) {
  const float grown = statBase * powf(1.f + increaseRate, static_cast<float>(n));
  return static_cast<float>(std::nearbyint(static_cast<double>(grown) * 10.0) / 10.0);
}

// Reads the level from the record on each call, which lets LevelUp call it before and after
// raising a level and take the difference.
float SOHeroUnitInfo::StatValue(CharacterStatType stat) {
  if (stat == CharacterStatType::Hp) return HpValues();
  if (stat == CharacterStatType::Atk) return AtkValues();
  return DefValues();
}

ENG_REGISTER_TYPE(SOHeroUnitInfo);

}  // namespace ropefall
