#pragma once
// A summoning hero's allies: a fixed set of slots beside the hero, allies made from a template
// with stats derived from the hero, which slot each ally holds, and the allies made since they
// were last handed to the battle's hero list. The hero hands them over (RegisterSummonedHero)
// only at turn, stage and wave boundaries or outside the turn loop, so the list never changes
// while the loop walks it.
//
// An ally made by Summon appears where it is asked (posSpawn); its slot becomes its begin
// position, and the caller decides whether it walks there. A dead ally keeps its slot, and
// counts towards the limit, until a sweep (at the next summon or merge) takes it out.

#include <utility>
#include <vector>

#include "battle/front/BattleFront.h"
#include "data/stats/CharacterStatInfo.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Prefab;
class Transform;
}  // namespace eng

namespace ropefall {

class BaseCharacter;

class SummonerManager : public eng::Behaviour, public IBearSummoner {
 public:
  using Slot = std::pair<eng::Ref<eng::Transform>, eng::Ref<BaseCharacter>>;

  eng::AssetRef<eng::Prefab> allyTemplate;
  std::vector<eng::Ref<eng::Transform>> summonPositions;
  // Slot to ally, in the order the slots were taken.
  std::vector<Slot> summonedAllies;
  int maxSummonCount = 3;
  float scaleStatHp = 0.5f;
  float scaleStatAtk = 0.5f;
  std::vector<eng::Ref<BaseCharacter>> newAlliesCreated;

  SummonerManager() = default;
  // A clone starts with no allies of its own.
  SummonerManager(const SummonerManager& other);

  // Forgets every ally (the units are left as they are); the hero calls it from its OnCreate.
  void OnCreate();
  // Sweeps, then an ally in the first free slot unless the limit is reached; null otherwise.
  BaseCharacter* TrySummon(BaseCharacter* summoner, eng::Vec2 posSpawn);
  // One ally of allyTemplate at posSpawn in the first free slot; null when none is free.
  virtual BaseCharacter* Summon(BaseCharacter* summoner, eng::Vec2 posSpawn);
  // The allies made since the last call join the battle's hero list, in creation order.
  void RegisterSummonedHero();
  // Dead allies leave their slots.
  void CheckSummonedAllies();
  bool IsSummonLimitReached() const;
  bool CanSummonExtra() const override { return !IsSummonLimitReached(); }
  int NumberSummonCurrent() const override { return static_cast<int>(summonedAllies.size()); }
  int MaxSummonCount() const { return maxSummonCount; }
  // An ally's stats: the summoner's attack and health maxima scaled, every other stat 0.
  CharacterStatInfo GetCharacterStatInfo(BaseCharacter* summoner) const;
  // That ally leaves its slot and the hero list.
  void OnAllyDestroyed(eng::GameObject* ally);

  static void Reflect(eng::TypeBuilder<SummonerManager>& t);

 protected:
  // The first slot of summonPositions nobody holds, from the first or from the last.
  eng::Transform* FreeSlot(bool fromLast) const;
  Slot* SlotOf(const BaseCharacter* ally);
  // A unit of `unitTemplate` at `position` under the summons' holder, set up on `slot` with
  // `stats`, shown, held in `slot` and waiting for registration; null when it cannot be made.
  BaseCharacter* PlaceAlly(const eng::AssetRef<eng::Prefab>& unitTemplate, eng::Vec3 position,
                           const CharacterStatInfo& stats, eng::Transform* slot);
  // The unit leaves the hero list and the allies still waiting for it (so that a later
  // registration cannot bring a unit back that has left the field).
  void Unregister(BaseCharacter* ally);
  // Every stat kept at its maximum x `scale` for Atk and Hp, 0 for the others.
  static CharacterStatInfo AllyStats(const BaseCharacter& from, float scaleAtk, float scaleHp);
};

}  // namespace ropefall
