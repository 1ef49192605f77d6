/*
 * Ties the hero's creation to its summoner, and lets the hero fight alone when none is set.
 */
#include "battle/heroes/Hero03Range.h"

#include "battle/summons/SummonerManager.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void Hero03Range::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  BaseHeroRange::OnCreate(statInfo, posBegin);
  SummonerManager* bears = summoner.Get();
  if (!bears) return;
  // The summoner's own setup comes before the first bear is asked of it.
  bears->OnCreate();
  TrySummon();
  bears->RegisterSummonedHero();
}

void Hero03Range::TrySummon() {
  SummonerManager* bears = summoner.Get();
  if (!bears) return;
  bears->TrySummon(this, {0, 0});
  bears->RegisterSummonedHero();
}

// Null when no summoner is set, so callers have to check.
IBearSummoner* Hero03Range::BearSummoner() { return summoner.Get(); }

void Hero03Range::Reflect(eng::TypeBuilder<Hero03Range>& t) {
  t.Base<BaseHeroRange>();
  t.Field("summoner", &Hero03Range::summoner);
}

ENG_REGISTER_TYPE(Hero03Range);

}  // namespace ropefall
