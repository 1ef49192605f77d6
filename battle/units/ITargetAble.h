#pragma once
// Anything the damage rules can hit. BaseCharacter is the one implementation; the rules that
// take an ITargetAble reach its overrides through these members.

#include "battle/units/UnitTypes.h"

namespace eng {
class Transform;
}

namespace ropefall {

class BaseCharacterStats;
class CharacterEquipment;

class ITargetAble {
 public:
  virtual ~ITargetAble() = default;

  virtual TeamId Team() const = 0;
  virtual eng::Transform* MyTransform() const = 0;
  virtual eng::Transform* PosByHits() const = 0;
  virtual eng::Transform* PosByBullets() const = 0;
  virtual eng::Transform* PosByNotify() const = 0;
  virtual eng::Transform* PosBegin() const = 0;
  virtual BaseCharacterStats& Stats() = 0;
  virtual ::ropefall::CharacterEquipment* CharacterEquipment() const = 0;

  virtual void ApplyBlockDamage(float damage) = 0;
  virtual void TakenDamage(float damage) = 0;
  virtual void LifeSteal(float damage) = 0;
  virtual bool IsDie() const = 0;
  virtual void BlockDmg() = 0;
  virtual void Die() = 0;
};

}  // namespace ropefall
