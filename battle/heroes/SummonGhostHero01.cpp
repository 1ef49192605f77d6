/*
 * Brings a summoned melee ally back to its slot when the road moves, by listening to the road
 * signal while it is enabled.
 */
#include "battle/heroes/SummonGhostHero01.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void SummonGhostHero01::OnEnable() {
  // The only listener added; the base OnEnable is not called, which fits a ghost that hears no
  // spells or turn starts.
  GameSignal::Battle().OnMoveBgBattle.AddListener(this, &SummonGhostHero01::MoveBackToOrigin);
}

void SummonGhostHero01::OnDisable() {
  GameSignal::Battle().OnMoveBgBattle.RemoveListener(this, &SummonGhostHero01::MoveBackToOrigin);
  BaseCharacter::OnDisable();
}

void SummonGhostHero01::MoveBackToOrigin(float timeMove) {
  const eng::Transform* slot = PosBegin();
  if (!slot) return;
  // Exactly 0.5 away still counts as in place; 0.8 away starts the walk.
  if (eng::Vec3::Distance(slot->Position(), GetTransform()->Position()) > kAwayFromSlot)
    eng::Tweens::Move(GetTransform(), slot->Position(), timeMove);
}

void SummonGhostHero01::Reflect(eng::TypeBuilder<SummonGhostHero01>& t) { t.Base<BaseHeroMelee>(); }

ENG_REGISTER_TYPE(SummonGhostHero01);

}  // namespace ropefall
