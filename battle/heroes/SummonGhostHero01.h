#pragma once
// Hero 1's ghost: a melee ally raised where an enemy fell. It fights from that spot, dashing out
// and back, and walks to its summon slot only when the road scrolls. It hears no spell effects
// and no turn starts.

#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/heroes/ISummonCharacter.h"

namespace ropefall {

class SummonGhostHero01 : public BaseHeroMelee, public ISummonCharacter {
 public:
  static constexpr float kAwayFromSlot = 0.5f;

  void Summon() override {}
  // To its slot over `timeMove` seconds when it stands more than 0.5 away from it.
  void MoveBackToOrigin(float timeMove);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<SummonGhostHero01>& t);
};

}  // namespace ropefall
