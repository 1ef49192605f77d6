/*
 * Draws the offer of up to three spells shown to the player, from a content list validated on
 * load. The ball count of the current battle picks the rarity, a weighted draw without repeats
 * picks the spells, and fallback and swap steps then adjust the result. Draw weights and ad-only
 * flags are written onto the shared spell assets, so an offer has to start by zeroing the weights.
 * The level resets go through the spells the battle records as owned and do nothing without a
 * battle.
 */
#include "data/spells/SOSpells.h"

#include <algorithm>

#include "battle/front/BattleFront.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "foundation/random/RandomUtils.h"

namespace ropefall {

namespace {

bool Has(const std::vector<SOBaseSpellItem*>& list, const SOBaseSpellItem* spell) {
  return std::find(list.begin(), list.end(), spell) != list.end();
}

// Uniform pick, null for an empty list. The index is used unchecked, so the integer Range must
// stay below its upper argument.
SOBaseSpellItem* PickOne(const std::vector<SOBaseSpellItem*>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(
      eng::Platform::Get().GetRandom().Range(0, static_cast<int>(list.size())))];
}

void Append(std::vector<SOBaseSpellItem*>& to, const std::vector<SOBaseSpellItem*>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void SOSpells::Reflect(eng::TypeBuilder<SOSpells>& t) {
  t.Field("spellItems", &SOSpells::spellItems).MinCount(1).Unique();
  t.Field("bgOnStatSpell", &SOSpells::bgOnStatSpell);
  t.Field("bgOwnOnStatSpell", &SOSpells::bgOwnOnStatSpell);
  t.Field("priceBallRefreshBase", &SOSpells::priceBallRefreshBase);
  t.Field("priceBallRefreshEachTimeAdd", &SOSpells::priceBallRefreshEachTimeAdd);
  t.Field("pointBall1", &SOSpells::pointBall1);
  t.Field("pointBall2", &SOSpells::pointBall2);
  t.Field("starBonusRate", &SOSpells::starBonusRate);
  t.Field("preferredPointBall1", &SOSpells::preferredPointBall1);
  t.Field("preferredPointBall2", &SOSpells::preferredPointBall2);
  t.Field("preferredBonusRate", &SOSpells::preferredBonusRate);
  t.Field("preferredSpellTypes", &SOSpells::preferredSpellTypes);
}

void SOSpells::OnLoaded(std::vector<std::string>& problems) {
  if (pointBall1 > pointBall2) problems.push_back("pointBall2: must be at least pointBall1");
  if (preferredPointBall1 > preferredPointBall2)
    problems.push_back("preferredPointBall2: must be at least preferredPointBall1");
  if (priceBallRefreshBase < 0 || priceBallRefreshEachTimeAdd < 0)
    problems.push_back("priceBallRefreshBase: reroll prices must not be negative");
  // Written as negated comparisons so that NaN is reported too. A preferredBonusRate of 0 passes;
  // a starBonusRate of 0 does not.
  if (!(starBonusRate > 0) || !(preferredBonusRate >= 0))
    problems.push_back("starBonusRate: draw weights must be positive");
  // A preferred type is only ever looked up among spellItems, so one that no spell there has could
  // never be drawn.
  for (size_t i = 0; i < preferredSpellTypes.size(); ++i) {
    bool listed = false;
    for (const auto& ref : spellItems)
      listed = listed || (ref.Get() && ref.Get()->spellType == preferredSpellTypes[i]);
    if (!listed)
      problems.push_back("preferredSpellTypes[" + std::to_string(i) +
                         "]: " + eng::EnumName(preferredSpellTypes[i]) + " is not in spellItems");
  }
}

// Skips references that resolve to null, so the other methods can dereference every entry.
std::vector<SOBaseSpellItem*> SOSpells::Items() const {
  std::vector<SOBaseSpellItem*> items;
  items.reserve(spellItems.size());
  for (const auto& ref : spellItems)
    if (SOBaseSpellItem* spell = ref.Get()) items.push_back(spell);
  return items;
}

// Counts as 0 without a battle, which puts the roll in its low ball ranges.
int SOSpells::Balls() const {
  IBattleFront* battle = BattleFront::Current();
  return battle ? battle->TotalBallPuzzle() : 0;
}

std::vector<SOBaseSpellItem*> SOSpells::GetSpellByType(const std::vector<SOBaseSpellItem*>& lst,
                                                       SpellType type, RarityType rarity) {
  // Keeps only spells that can still be bought. A rarity other than None is an exclusive lower
  // bound on the enum value: passing UnCommon drops the UnCommon spells themselves.
  std::vector<SOBaseSpellItem*> found;
  for (SOBaseSpellItem* spell : lst) {
    if (spell->spellType != type || spell->IsMax() || !spell->CanPurchaseSpell()) continue;
    if (rarity != RarityType::None &&
        static_cast<int>(spell->rarityType) <= static_cast<int>(rarity))
      continue;
    found.push_back(spell);
  }
  return found;
}

// Compares valueAdd exactly, so the caller must pass the very float the asset holds; a nearly
// equal result of arithmetic finds nothing.
SOBaseSpellItem* SOSpells::GetSpellByType(SpellType spellType, RarityType rarityType,
                                          float valueAdd) {
  for (SOBaseSpellItem* spell : Items())
    if (spell->spellType == spellType && spell->rarityType == rarityType &&
        spell->valueAdd == valueAdd)
      return spell;
  return nullptr;
}

std::vector<SOBaseSpellItem*> SOSpells::GetLstCanRoll() {
  const std::vector<SOBaseSpellItem*> items = Items();
  const int balls = Balls();
  auto ofRarity = [&](RarityType rarity) {
    std::vector<SOBaseSpellItem*> list;
    for (SOBaseSpellItem* spell : items)
      if (spell->rarityType == rarity) list.push_back(spell);
    return list;
  };
  std::vector<SOBaseSpellItem*> list;
  // The preferred range is tested first and wins where it overlaps the others. All bounds are
  // inclusive: with pointBall1 100 and pointBall2 200, and no preferred range in play, 200 balls
  // roll Common and 201 roll Rare.
  if (!preferredSpellTypes.empty() && preferredPointBall1 <= balls &&
      balls <= preferredPointBall2) {
    list = ofRarity(RarityType::UnCommon);
    for (SpellType type : preferredSpellTypes) {
      const std::vector<SOBaseSpellItem*> preferred =
          GetSpellByType(items, type, RarityType::UnCommon);
      // The bonus goes onto the asset before the draw adds its own share, and once per listing of
      // the type. From weight 0, a rate of 0.5 and level 0 end at 0 + 0.5 + 1 = 1.5.
      for (SOBaseSpellItem* spell : preferred) spell->weight += preferredBonusRate;
      Append(list, preferred);
    }
  } else if (balls <= pointBall1) {
    list = ofRarity(RarityType::UnCommon);
  } else if (balls <= pointBall2) {
    list = ofRarity(RarityType::Common);
  } else {
    list = ofRarity(RarityType::Rare);
  }
  // Filters the rarity lists, which are still unchecked, and drops the repeats that a type listed
  // twice would bring in.
  std::vector<SOBaseSpellItem*> result;
  for (SOBaseSpellItem* spell : list)
    if (spell->CanPurchaseSpell() && !Has(result, spell) && !spell->IsMax())
      result.push_back(spell);
  return result;
}

std::vector<SOBaseSpellItem*> SOSpells::GetWeightedRandomItems(
    const std::vector<SOBaseSpellItem*>& list, int count) {
  std::vector<SOBaseSpellItem*> pool;
  std::vector<float> weights;
  for (SOBaseSpellItem* spell : list) {
    // Adds to whatever weight is already there, which is how the preferred bonus survives. Calling
    // this again without zeroing the weights would pile them up.
    spell->weight += spell->CurrentLevel() > 0 ? starBonusRate : 1.f;
    pool.push_back(spell);
    weights.push_back(spell->weight);
  }
  std::vector<SOBaseSpellItem*> result;
  while (static_cast<int>(result.size()) < count && !pool.empty()) {
    // The total is summed anew each round because the drawn spell has left the pool. Weights 1, 1
    // and 2 give the third spell half the chance; once it is gone, the other two are even.
    float total = 0;
    for (float w : weights) total += w;
    const float r = eng::Platform::Get().GetRandom().Range(0.f, total);
    int index = RandomUtils::PickIndexByRunningSum(weights, r);
    // A negative index means the running sum found no entry for r; taking the last one keeps the
    // erase calls in range.
    if (index < 0) index = static_cast<int>(pool.size()) - 1;
    result.push_back(pool[static_cast<size_t>(index)]);
    // Both vectors must lose the same index, or weights would shift onto the wrong spells.
    pool.erase(pool.begin() + index);
    weights.erase(weights.begin() + index);
  }
  return result;
}

// Each match has an equal chance and weights play no part, so a type with more matching spells
// comes up more often. The rarity is an exclusive lower bound here as well.
SOBaseSpellItem* SOSpells::GetRandomSpellItemByPreferredType(RarityType rarityType) {
  const std::vector<SOBaseSpellItem*> items = Items();
  std::vector<SOBaseSpellItem*> joined;
  for (SpellType type : preferredSpellTypes)
    Append(joined, GetSpellByType(items, type, rarityType));
  return PickOne(joined);
}

std::vector<SOBaseSpellItem*> SOSpells::ShowCollect() {
  const std::vector<SOBaseSpellItem*> items = Items();
  // Must come before GetLstCanRoll, which already adds the preferred bonus.
  for (SOBaseSpellItem* spell : items) spell->weight = 0;
  std::vector<SOBaseSpellItem*> offer = GetWeightedRandomItems(GetLstCanRoll(), 3);

  const int balls = Balls();
  // An empty offer also counts as true here, so it gets the affordable spells as well.
  const bool noneAffordable = std::all_of(
      offer.begin(), offer.end(), [&](SOBaseSpellItem* s) { return s->GetPrice() >= balls; });
  if (noneAffordable) {
    std::vector<SOBaseSpellItem*> affordable;
    for (SOBaseSpellItem* spell : items)
      if (spell->GetPrice() <= Balls() && !spell->IsMax() && spell->CanPurchaseSpell())
        affordable.push_back(spell);
    if (!affordable.empty()) {
      Append(offer, affordable);
      const int n = std::min(3, static_cast<int>(offer.size()));
      offer = RandomUtils::GetRandomUniqueElements(offer, n);
    }
  }
  // A short offer is replaced, not topped up: up to three spells are drawn from everything still
  // open, whatever its rarity or price. If nothing is open, the offer stays as it was.
  if (offer.size() <= 2) {
    std::vector<SOBaseSpellItem*> open;
    for (SOBaseSpellItem* spell : items)
      if (!spell->IsMax() && spell->CanPurchaseSpell()) open.push_back(spell);
    if (!open.empty())
      offer =
          RandomUtils::GetRandomUniqueElements(open, std::min(3, static_cast<int>(open.size())));
  }
  // Sorted by price so that the last slot, the one the swaps below overwrite, holds the dearest
  // spell.
  std::stable_sort(offer.begin(), offer.end(), [](SOBaseSpellItem* a, SOBaseSpellItem* b) {
    return a->GetPrice() < b->GetPrice();
  });
  // The flag lives on the shared asset, so one left by an earlier offer must be cleared before the
  // swaps set it again.
  for (SOBaseSpellItem* spell : offer) spell->onlyBuyAds = false;
  // The swaps below call back(), which needs at least one element.
  if (offer.empty()) return offer;

  // Under 100 balls, a preferred spell above Common takes the last slot as ad-only. From 100 to
  // 300 nothing is swapped, and the health swaps need more than 300.
  if (Balls() < 100) {
    if (SOBaseSpellItem* pick = GetRandomSpellItemByPreferredType(RarityType::Common)) {
      pick->onlyBuyAds = true;
      offer.back() = pick;
    }
  }
  IBattleFront* battle = BattleFront::Current();
  if (Balls() <= 300 || !battle) return offer;
  const float f = PercentStat(battle->StatHero()[CharacterStatType::Hp]);
  // The comparison is in double: 0.2f widens to slightly more than 0.2, so a fraction of exactly
  // 0.2f does not count as low health.
  if (static_cast<double>(f) <= 0.2) {
    std::vector<SOBaseSpellItem*> candidates =
        GetSpellByType(items, SpellType::HealthBy1, RarityType::None);
    Append(candidates, GetSpellByType(items, SpellType::LifeSteal, RarityType::None));
    if (SOBaseSpellItem* pick = PickOne(candidates)) {
      offer.back() = pick;
      // Needs completely full health and more than half of the wave done. Unlike the low health
      // swap, this one does not make the spell ad-only.
      pick->onlyBuyAds = true;
    }
  } else if (f == 1.f && battle->ProgressWave() > 0.5f) {
    if (SOBaseSpellItem* pick =
            PickOne(GetSpellByType(items, SpellType::MaxHealth1, RarityType::None)))
      offer.back() = pick;
  }
  return offer;
}

void SOSpells::ResetLevel() {
  IBattleFront* battle = BattleFront::Current();
  if (!battle) return;
  // Loops over a local copy, since ResetLevel takes each spell out of the battle's record.
  const std::vector<SOBaseSpellItem*> owned = battle->CurrentSpellOwns();
  for (SOBaseSpellItem* spell : owned) spell->ResetLevel();
}

void SOSpells::ResetLevelByWave() {
  IBattleFront* battle = BattleFront::Current();
  if (!battle) return;
  const std::vector<SOBaseSpellItem*> owned = battle->CurrentSpellOwns();
  for (SOBaseSpellItem* spell : owned) spell->ResetLevelByWave();
}

// The first spell of the type in list order decides alone, even if a later one of the same type is
// unlocked.
bool SOSpells::FirstOfTypeUnlocked(SpellType type) {
  for (SOBaseSpellItem* spell : Items())
    if (spell->spellType == type) return spell->IsUnlock();
  return false;
}

bool SOSpells::IsDoubleDmgWhenHp50() { return FirstOfTypeUnlocked(SpellType::DoubleDmgWhenHp50); }
bool SOSpells::IsAttackAfterKill() {
  return FirstOfTypeUnlocked(SpellType::AfterKillEnemyAttackOneMore);
}

// Slots are 0 for UnCommon, 1 for Common and 2 for any other rarity. The result points into the
// vector, so it must not outlive it, and is null when the list is too short.
const std::string* SOSpells::GetBgOnStatSpellPopup(RarityType rarity) const {
  const size_t i = rarity == RarityType::UnCommon ? 0 : rarity == RarityType::Common ? 1 : 2;
  return i < bgOnStatSpell.size() ? &bgOnStatSpell[i] : nullptr;
}

const std::string* SOSpells::GetBgOwnOnStatSpellPopup(RarityType rarity) const {
  const size_t i = rarity == RarityType::UnCommon ? 0 : rarity == RarityType::Common ? 1 : 2;
  return i < bgOwnOnStatSpell.size() ? &bgOwnOnStatSpell[i] : nullptr;
}

ENG_REGISTER_TYPE(SOSpells);

}  // namespace ropefall
