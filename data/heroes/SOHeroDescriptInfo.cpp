/*
 * Holds the text and icon of each hero attack kind and serves them through a map keyed by kind.
 * Loading checks that the rows cover the whole enum; lookups then go through an index built from
 * the same rows. The enum names used by the content are registered here too.
 */
#include "data/heroes/SOHeroDescriptInfo.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void HeroDescriptInfo::Reflect(eng::TypeBuilder<HeroDescriptInfo>& t) {
  t.Field("TypeAttack", &HeroDescriptInfo::TypeAttack);
  t.Field("iconTypeAttack", &HeroDescriptInfo::iconTypeAttack);
  t.Field("urNameTypeAttack", &HeroDescriptInfo::urNameTypeAttack);
  t.Field("descTypeAttack", &HeroDescriptInfo::descTypeAttack);
}

void SOHeroDescriptInfo::Reflect(eng::TypeBuilder<SOHeroDescriptInfo>& t) {
  t.Field("HeroDescriptInfo", &SOHeroDescriptInfo::HeroDescriptInfo).UniqueKey("TypeAttack");
}

void SOHeroDescriptInfo::OnLoaded(std::vector<std::string>& problems) {
  // Walks the enum values from 0 up to kAttackTypeCount, so the kinds must stay numbered without
  // gaps and the count must grow with each new one.
  RequireEvery(
      FirstValues<AttackType>(kAttackTypeCount), HeroDescriptInfo,
      [](const ::ropefall::HeroDescriptInfo& row) { return row.TypeAttack; },
      "HeroDescriptInfo: no description of ", problems);
}

const std::map<AttackType, HeroDescriptInfo>& SOHeroDescriptInfo::DicHeroInfoData() {
  return _cachedHeroNameData.Get(
      HeroDescriptInfo, [](const ::ropefall::HeroDescriptInfo& row) { return row.TypeAttack; });
}

// These names and numbers repeat the enum in HeroTypes.h by hand; a kind added there needs its
// pair here as well.
ENG_REGISTER_ENUM(AttackType, {{"SuperArcher", 0},
                               {"SummonBear", 1},
                               {"Swordman", 2},
                               {"HellFire", 3},
                               {"Range_AccumulateAttack", 4},
                               {"Range_Summon", 5}});
ENG_REGISTER_ENUM(HeroBuyType,
                  {{"Free", 0}, {"Gem", 1}, {"Shop", 2}, {"chapterUp", 3}, {"CommingSoon", 4}});
ENG_REGISTER_TYPE(SOHeroDescriptInfo);

}  // namespace ropefall
