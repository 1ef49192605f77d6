#pragma once
// Hero 6's seedling summoner: the seedling kind follows the attack type asked (melee or
// ranged); it can fill every free slot at once, merge all seedlings into one big seedling
// (whatever their kind once the slots are full, else only when they all have the kind asked),
// and replace each seedling in its slot by one of another kind with the same stats at full
// health (a big one by a big one).

#include "battle/summons/SummonerManager.h"
#include "data/types/GameEnums.h"

namespace ropefall {

class SummonerHero06 : public SummonerManager, public ISeedlingSummoner {
 public:
  static constexpr float kGatherTime = 0.5f;
  static constexpr float kToSlotTime = 0.2f;

  eng::AssetRef<eng::Prefab> AllyTemplate_Melee;
  eng::AssetRef<eng::Prefab> AllyTemplate_Range;
  eng::AssetRef<eng::Prefab> MergeAllyTemplate_Melee;
  eng::AssetRef<eng::Prefab> MergeAllyTemplate_Range;
  int scaleStatMerge = 1;
  eng::Ref<eng::Transform> summonPositionsMerge;

  SummonerHero06() = default;
  SummonerHero06(const SummonerHero06& other);

  // The template of that kind stays set for later summons.
  BaseCharacter* TrySummon(BaseCharacter* summoner, eng::Vec2 posSpawn,
                           CharacterAttackType typeAttack);
  using SummonerManager::TrySummon;
  // Every free slot filled at once with the current template, each ally on its slot.
  void TrySummonAll(BaseCharacter* summoner);
  // The big seedling walking to the last slot, or null when nothing merges.
  BaseCharacter* MergeSummonedAllies(CharacterAttackType TypeAttack);
  void UpgradeSeedlingAll(CharacterAttackType typeAttack);
  BaseCharacter* ReplaceSummonedAlly(BaseCharacter* oldAlly, CharacterAttackType typeAttack);

  bool IsSummonLimitReached() const override { return SummonerManager::IsSummonLimitReached(); }

  static void Reflect(eng::TypeBuilder<SummonerHero06>& t);

 private:
  const eng::AssetRef<eng::Prefab>& TemplateFor(CharacterAttackType type, bool big) const;
};

}  // namespace ropefall
