#pragma once
// What the four damage-over-time kinds share: a stack count shown on the carrier from 2 on, one
// tick a carrier turn through MakeDamageBySideVfx (no roll, no defence), and no end of its own:
// the effect lasts until its carrier dies or is set up anew. Each kind gives its stack step
// (also its starting count) and the amount of one tick, both read from the main hero's live
// stats at the moment they are needed.

#include "battle/effects/BaseStatusEffect.h"
#include "data/types/GameEnums.h"

namespace ropefall {

class DamageOverTimeEffect : public BaseStatusEffect {
 public:
  BaseStatusEffect* Create(BaseCharacter* originUnit, BaseCharacter* targetUnit) override;
  // The bleed and the burn keep a damage base; the others ignore it.
  BaseStatusEffect* SetDamageInit(float, float) override { return this; }
  void ApplyEffect() override { TakenDamage(); }
  void RemoveEffect() override {}
  void StackEffect() override;
  BaseStatusEffect* SetLocalPosition(eng::Vec2 localPosition) override;
  void TakenDamage() override;

  // The damage of the next tick.
  virtual float TickAmount() const = 0;

  static void Reflect(eng::TypeBuilder<DamageOverTimeEffect>& t);

 protected:
  // Stacks added by an application (the first one included).
  virtual int StackStep() const { return 1; }
  // The unit the effect counts as laid by.
  virtual BaseCharacter* OriginFor(BaseCharacter* given) const { return given; }
  // The main hero's live value of `type`.
  static float HeroStat(CharacterStatType type);
  // Its whole part, the fraction cut off towards zero.
  static int WholeHeroStat(CharacterStatType type);
  // The origin's live attack; 0 without an origin.
  float OriginAtk() const;

 private:
  void ShowCount();
};

}  // namespace ropefall
