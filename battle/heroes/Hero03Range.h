#pragma once
// Hero 3 throws axes from its place (Hero03AttackState) and fights beside its bears: one comes
// with it into every battle, the extra-bear spell adds more up to the summoner's limit. Bears
// join the hero list at once: the hero summons only at its creation and from the spell choice,
// outside the turn loop.

#include "battle/heroes/BaseHeroCharacter.h"

namespace ropefall {

class SummonerManager;

class Hero03Range : public BaseHeroRange {
 public:
  eng::Ref<SummonerManager> summoner;

  SummonerManager* Summoner() const { return summoner.Get(); }

  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  // One more bear, now.
  void TrySummon() override;
  IBearSummoner* BearSummoner() override;

  static void Reflect(eng::TypeBuilder<Hero03Range>& t);
};

}  // namespace ropefall
