/*
 * Keeps two lists in step: summonedAllies says who holds which slot, and newAlliesCreated queues
 * units for the battle's hero list. A summon goes from TrySummon through Summon to PlaceAlly,
 * which enters the unit in both. RegisterSummonedHero later empties the queue into the hero list.
 * A unit that leaves must be removed from its slot and, through Unregister, from the hero list and
 * the queue.
 */
#include "battle/summons/SummonerManager.h"

#include <algorithm>

#include "battle/front/BattleController.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/units/BaseCharacter.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

SummonerManager::SummonerManager(const SummonerManager& other)
    : eng::Behaviour(other),
      allyTemplate(other.allyTemplate),
      summonPositions(other.summonPositions),
      maxSummonCount(other.maxSummonCount),
      scaleStatHp(other.scaleStatHp),
      scaleStatAtk(other.scaleStatAtk) {}

void SummonerManager::OnCreate() {
  newAlliesCreated.clear();
  summonedAllies.clear();
}

BaseCharacter* SummonerManager::TrySummon(BaseCharacter* summoner, eng::Vec2 posSpawn) {
  // Sweeping first lets a dead ally's slot be used by this very summon.
  CheckSummonedAllies();
  if (IsSummonLimitReached()) return nullptr;
  return Summon(summoner, posSpawn);
}

eng::Transform* SummonerManager::FreeSlot(bool fromLast) const {
  auto taken = [this](const eng::Transform* slot) {
    return std::any_of(summonedAllies.begin(), summonedAllies.end(),
                       [slot](const Slot& entry) { return entry.first.Get() == slot; });
  };
  const size_t count = summonPositions.size();
  for (size_t k = 0; k < count; ++k) {
    // From the last, three positions are tried as 2, 1, 0. Empty references in the list are passed
    // over.
    eng::Transform* slot = summonPositions[fromLast ? count - 1 - k : k].Get();
    if (slot && !taken(slot)) return slot;
  }
  return nullptr;
}

SummonerManager::Slot* SummonerManager::SlotOf(const BaseCharacter* ally) {
  // The result points into the vector, so it must not be used after an entry is added or removed.
  for (Slot& entry : summonedAllies)
    if (entry.second.Get() == ally) return &entry;
  return nullptr;
}

BaseCharacter* SummonerManager::Summon(BaseCharacter* summoner, eng::Vec2 posSpawn) {
  eng::Transform* slot = FreeSlot(false);
  // The limit and the positions are separate bounds: with maxSummonCount 3 but two positions, a
  // third summon passes the limit check and ends here.
  if (!slot || !summoner) return nullptr;
  return PlaceAlly(allyTemplate, {posSpawn.x, posSpawn.y, 0}, GetCharacterStatInfo(summoner), slot);
}

BaseCharacter* SummonerManager::PlaceAlly(const eng::AssetRef<eng::Prefab>& unitTemplate,
                                          eng::Vec3 position, const CharacterStatInfo& stats,
                                          eng::Transform* slot) {
  eng::GameObject* templateObject = TemplateOf(unitTemplate);
  if (!templateObject) return nullptr;
  eng::GameObject* clone =
      QelPool::Spawn(templateObject, position, 0, BattleController::posSpawnHeroSummoner());
  BaseCharacter* ally = clone ? clone->GetComponent<BaseCharacter>() : nullptr;
  if (!ally) return nullptr;
  // Stats and slot are set before the unit is shown. The slot is handed over as well as the
  // position because the unit may appear somewhere else.
  ally->OnCreate(stats, slot);
  GameExtension::Show(clone);
  // A replaced ally's slot keeps its place in the order.
  auto held = std::find_if(summonedAllies.begin(), summonedAllies.end(),
                           [slot](const Slot& entry) { return entry.first.Get() == slot; });
  if (held != summonedAllies.end())
    held->second = ally;
  else
    summonedAllies.emplace_back(slot, ally);
  // Queued and not added to the hero list here, since a summon can happen while the turn loop is
  // walking that list.
  newAlliesCreated.emplace_back(ally);
  return ally;
}

void SummonerManager::RegisterSummonedHero() {
  if (newAlliesCreated.empty()) return;
  auto& heroes = BattleController::HeroCharacters();
  for (const eng::Ref<BaseCharacter>& ally : newAlliesCreated)
    if (auto* hero = dynamic_cast<BaseHeroCharacter*>(ally.Get())) heroes.emplace_back(hero);
  newAlliesCreated.clear();
}

void SummonerManager::CheckSummonedAllies() {
  std::erase_if(summonedAllies, [](const Slot& entry) {
    const BaseCharacter* ally = entry.second.Get();
    // Entries whose unit no longer exists go as well as those of the dead.
    return !ally || ally->IsDie();
  });
}

bool SummonerManager::IsSummonLimitReached() const {
  // Counts entries, not living units, so callers that need an exact answer call
  // CheckSummonedAllies first.
  return static_cast<int>(summonedAllies.size()) >= maxSummonCount;
}

CharacterStatInfo SummonerManager::AllyStats(const BaseCharacter& from, float scaleAtk,
                                             float scaleHp) {
  // Works on a clone, so the source keeps its own values. With both scales at 0.5, maxima of 100
  // Atk and 400 Hp give 50 and 200, and the other stats become 0.
  CharacterStatInfo stats = CharacterStatInfo::Clone(from.characterStats, 1);
  for (BaseStat& stat : stats.stats) {
    if (stat.statType == CharacterStatType::Atk)
      stat.initValue *= scaleAtk;
    else if (stat.statType == CharacterStatType::Hp)
      stat.initValue *= scaleHp;
    else
      stat.initValue = 0;
  }
  return stats;
}

CharacterStatInfo SummonerManager::GetCharacterStatInfo(BaseCharacter* summoner) const {
  // No summoner gives a default set of stats.
  return summoner ? AllyStats(*summoner, scaleStatAtk, scaleStatHp) : CharacterStatInfo{};
}

void SummonerManager::Unregister(BaseCharacter* ally) {
  // The slot entry is left alone: OnAllyDestroyed and a merge remove it themselves, while a
  // replacement keeps it so that PlaceAlly can reuse it.
  auto& heroes = BattleController::HeroCharacters();
  std::erase_if(heroes, [ally](const eng::Ref<BaseHeroCharacter>& hero) {
    return static_cast<BaseCharacter*>(hero.Get()) == ally;
  });
  std::erase_if(newAlliesCreated,
                [ally](const eng::Ref<BaseCharacter>& waiting) { return waiting.Get() == ally; });
}

void SummonerManager::OnAllyDestroyed(eng::GameObject* ally) {
  BaseCharacter* unit = ally ? ally->GetComponent<BaseCharacter>() : nullptr;
  if (!unit) return;
  std::erase_if(summonedAllies, [unit](const Slot& entry) { return entry.second.Get() == unit; });
  Unregister(unit);
}

void SummonerManager::Reflect(eng::TypeBuilder<SummonerManager>& t) {
  // Only the authored settings are registered; the slot entries and the queue are battle state and
  // stay out.
  t.Field("allyTemplate", &SummonerManager::allyTemplate);
  t.Field("summonPositions", &SummonerManager::summonPositions);
  t.Field("maxSummonCount", &SummonerManager::maxSummonCount);
  t.Field("scaleStatHp", &SummonerManager::scaleStatHp);
  t.Field("scaleStatAtk", &SummonerManager::scaleStatAtk);
}

ENG_REGISTER_TYPE(SummonerManager);

}  // namespace ropefall
