/*
 * Chooses which seedling prefab to place and handles the changes that affect the whole group:
 * filling, merging and replacing. Slots, stats and registration stay with SummonerManager, whose
 * PlaceAlly makes the new units here too. Merging and replacing both follow one order: copy the
 * stats, unregister the old unit, then place the new one, which waits in newAlliesCreated like any
 * other summon.
 */
#include "battle/summons/SummonerHero06.h"

#include "battle/front/BattleController.h"
#include "battle/summons/MinionHero06.h"
#include "battle/units/BaseCharacter.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

SummonerHero06::SummonerHero06(const SummonerHero06& other)
    : SummonerManager(other),
      AllyTemplate_Melee(other.AllyTemplate_Melee),
      AllyTemplate_Range(other.AllyTemplate_Range),
      MergeAllyTemplate_Melee(other.MergeAllyTemplate_Melee),
      MergeAllyTemplate_Range(other.MergeAllyTemplate_Range),
      scaleStatMerge(other.scaleStatMerge),
      summonPositionsMerge(other.summonPositionsMerge) {}

const eng::AssetRef<eng::Prefab>& SummonerHero06::TemplateFor(CharacterAttackType type,
                                                              bool big) const {
  // Any type other than Range counts as melee.
  if (big)
    return type == CharacterAttackType::Range ? MergeAllyTemplate_Range : MergeAllyTemplate_Melee;
  return type == CharacterAttackType::Range ? AllyTemplate_Range : AllyTemplate_Melee;
}

BaseCharacter* SummonerHero06::TrySummon(BaseCharacter* summoner, eng::Vec2 posSpawn,
                                         CharacterAttackType typeAttack) {
  // Set before the limit is checked, so even a refused summon changes the template TrySummonAll
  // uses next.
  allyTemplate = TemplateFor(typeAttack, false);
  return SummonerManager::TrySummon(summoner, posSpawn);
}

void SummonerHero06::TrySummonAll(BaseCharacter* summoner) {
  CheckSummonedAllies();
  // Each success takes one more slot, so with a limit of 3 and one ally held the loop runs twice.
  // A null ally ends it early, for instance when there are fewer positions than the limit allows.
  while (!IsSummonLimitReached()) {
    BaseCharacter* ally = SummonerManager::TrySummon(summoner, {0, 0});
    if (!ally) break;
    ally->MoveBackBegin(nullptr, 0);
  }
}

BaseCharacter* SummonerHero06::MergeSummonedAllies(CharacterAttackType TypeAttack) {
  // The dead are swept first, so they neither fill the limit nor supply the stats below.
  CheckSummonedAllies();
  if (summonedAllies.empty()) return nullptr;
  if (!IsSummonLimitReached())
    for (const Slot& entry : summonedAllies)
      if (entry.second->characterAttackType != TypeAttack) return nullptr;
  // Only the first ally's stats count, and they are read before the list is cleared. With
  // scaleStatMerge 3, maxima of 10 Atk and 40 Hp become 30 and 120, however many seedlings merge.
  const CharacterStatInfo stats =
      AllyStats(*summonedAllies.front().second, static_cast<float>(scaleStatMerge),
                static_cast<float>(scaleStatMerge));
  eng::Transform* gather = summonPositionsMerge.Get();
  for (const Slot& entry : summonedAllies) {
    BaseCharacter* ally = entry.second.Get();
    Unregister(ally);
    eng::Ref<eng::GameObject> unit(ally->GetGameObject());
    // They vanish only on reaching the gathering point.
    ally->MoveToTarget(
        gather, [unit] { QelPool::DeSpawn(unit.Get()); }, kGatherTime);
    // With no gathering point they go back to the pool at once.
    if (!gather) QelPool::DeSpawn(ally->GetGameObject());
  }
  // The slots are freed while the old seedlings are still walking, so FreeSlot can offer the last
  // one to the big seedling right away.
  summonedAllies.clear();
  CheckSummonedAllies();
  eng::Transform* slot = FreeSlot(true);
  if (!slot) return nullptr;
  const eng::Vec3 at = gather ? gather->Position() : slot->Position();
  BaseCharacter* big = PlaceAlly(TemplateFor(TypeAttack, true), at, stats, slot);
  if (big) big->MoveBackBegin(nullptr, kToSlotTime);
  return big;
}

void SummonerHero06::UpgradeSeedlingAll(CharacterAttackType typeAttack) {
  // The allies are copied out first because each replacement writes to summonedAllies. The kind
  // goes straight to PlaceAlly, so allyTemplate stays as it was.
  std::vector<BaseCharacter*> allies;
  for (const Slot& entry : summonedAllies) allies.push_back(entry.second.Get());
  for (BaseCharacter* ally : allies) ReplaceSummonedAlly(ally, typeAttack);
}

BaseCharacter* SummonerHero06::ReplaceSummonedAlly(BaseCharacter* oldAlly,
                                                   CharacterAttackType typeAttack) {
  Slot* held = oldAlly ? SlotOf(oldAlly) : nullptr;
  eng::Transform* slot = held ? held->first.Get() : nullptr;
  // A null ally, or one that holds no slot, is refused before anything is changed.
  if (!slot) return nullptr;
  // The new one keeps the old one's maxima (a big one its merged stats).
  const CharacterStatInfo stats = CharacterStatInfo::Clone(oldAlly->characterStats, 1);
  const auto* minion = dynamic_cast<const MinionHero06*>(oldAlly);
  // A unit that is not a MinionHero06 is replaced by a small seedling.
  const bool big = minion && minion->MinionType() == MinionType::special;
  Unregister(oldAlly);
  QelPool::DeSpawn(oldAlly->GetGameObject());
  return PlaceAlly(TemplateFor(typeAttack, big), slot->Position(), stats, slot);
}

void SummonerHero06::Reflect(eng::TypeBuilder<SummonerHero06>& t) {
  t.Base<SummonerManager>();
  t.Field("AllyTemplate_Melee", &SummonerHero06::AllyTemplate_Melee);
  t.Field("AllyTemplate_Range", &SummonerHero06::AllyTemplate_Range);
  t.Field("MergeAllyTemplate_Melee", &SummonerHero06::MergeAllyTemplate_Melee);
  t.Field("MergeAllyTemplate_Range", &SummonerHero06::MergeAllyTemplate_Range);
  t.Field("scaleStatMerge", &SummonerHero06::scaleStatMerge);
  t.Field("summonPositionsMerge", &SummonerHero06::summonPositionsMerge);
}

ENG_REGISTER_TYPE(SummonerHero06);

}  // namespace ropefall
