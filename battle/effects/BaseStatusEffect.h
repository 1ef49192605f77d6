#pragma once
// Damage over time laid on a unit: a pooled object attached to its carrier, one per kind, that
// deals its damage once at the start of each of the carrier's turns and stacks when the kind is
// applied again. The carrier drives it (BaseCharacter::AddStatusEffect, RemoveAllStatusEffects);
// the kinds themselves belong to the heroes that lay them.

#include "battle/units/UnitTypes.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Prefab;
class TextRenderer;
}  // namespace eng

namespace ropefall {

class BaseCharacter;

class BaseStatusEffect : public eng::Behaviour {
 public:
  StatusEffectType Type = StatusEffectType::Bleed;
  eng::Ref<BaseCharacter> target;
  eng::Ref<BaseCharacter> origin;
  eng::Ref<eng::GameObject> particle;
  eng::Ref<eng::GameObject> ObjIcon;
  eng::Ref<eng::TextRenderer> txtAmount;
  int _Amount = 0;

  virtual BaseStatusEffect* Create(BaseCharacter* originUnit, BaseCharacter* targetUnit) = 0;
  virtual BaseStatusEffect* SetDamageInit(float damage, float damagePercent) = 0;
  // One tick, at the start of the carrier's turn.
  virtual void ApplyEffect() = 0;
  virtual void RemoveEffect() = 0;
  virtual void StackEffect() = 0;
  virtual BaseStatusEffect* SetLocalPosition(eng::Vec2 localPosition) = 0;
  BaseStatusEffect* ShowObj();
  virtual void TakenDamage() = 0;

  // The effect a template holds, or null: what an attack hands to AddStatusEffect.
  static BaseStatusEffect* Of(const eng::AssetRef<eng::Prefab>& effect);

  static void Reflect(eng::TypeBuilder<BaseStatusEffect>& t);
};

}  // namespace ropefall
