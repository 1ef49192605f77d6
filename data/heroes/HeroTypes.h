#pragma once
// How a hero fights (the key of its description) and how it is obtained.

namespace ropefall {

enum class AttackType : int {
  SuperArcher = 0,
  SummonBear = 1,
  Swordman = 2,
  HellFire = 3,
  Range_AccumulateAttack = 4,
  Range_Summon = 5,
};
constexpr int kAttackTypeCount = 6;

enum class HeroBuyType : int {
  Free = 0,         // owned from the start
  Gem = 1,          // bought on the hero screen for costBuyHeroByGem gems
  Shop = 2,         // granted by a shop pack
  chapterUp = 3,    // unlocked by reaching a chapter
  CommingSoon = 4,  // shown, not obtainable
};

}  // namespace ropefall
