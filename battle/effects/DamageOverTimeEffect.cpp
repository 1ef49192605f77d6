/*
 * Runs the stack count, label and ticks of damage-over-time effects. Create comes first, since it
 * sets the target, the origin and the starting count; StackEffect then raises the count and
 * TakenDamage deals the current TickAmount. Subclasses shape the result through the virtual step,
 * origin and amount.
 */
#include "battle/effects/DamageOverTimeEffect.h"

#include <string>

#include "battle/front/BattleController.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

BaseStatusEffect* DamageOverTimeEffect::Create(BaseCharacter* originUnit,
                                               BaseCharacter* targetUnit) {
  target = targetUnit;
  origin = OriginFor(originUnit);
  // Assigned, not added, so a reused object does not carry over its former stacks.
  _Amount = StackStep();
  GameExtension::Show(particle.Get());
  if (eng::GameObject* icon = ObjIcon.Get()) {
    // Without a target or notify point the icon goes to the local origin and does not keep an
    // earlier carrier's offset.
    const eng::Transform* notify = targetUnit ? targetUnit->posByNotify.Get() : nullptr;
    icon->GetTransform()->SetLocalPosition(notify ? notify->LocalPosition() : eng::Vec3{});
  }
  ShowCount();
  return this;
}

void DamageOverTimeEffect::StackEffect() {
  _Amount += StackStep();
  ShowCount();
}

void DamageOverTimeEffect::ShowCount() {
  eng::TextRenderer* label = txtAmount.Get();
  if (!label) return;
  // A single stack needs no number; once stacked the count always shows.
  label->SetText(_Amount >= 2 ? std::to_string(_Amount) : std::string());
}

BaseStatusEffect* DamageOverTimeEffect::SetLocalPosition(eng::Vec2 localPosition) {
  GetTransform()->SetLocalPosition({localPosition.x, localPosition.y, 0});
  return this;
}

void DamageOverTimeEffect::TakenDamage() {
  // The amount is worked out now, so stacks and stat changes since the last tick count.
  BattleUtils::MakeDamageBySideVfx(target.Get(), TickAmount(), 1);
}

float DamageOverTimeEffect::HeroStat(CharacterStatType type) {
  return BattleController::StatHero()[type].currentValue;
}

int DamageOverTimeEffect::WholeHeroStat(CharacterStatType type) {
  return static_cast<int>(HeroStat(type));
}

float DamageOverTimeEffect::OriginAtk() const {
  BaseCharacter* from = origin.Get();
  // A missing origin gives 0, so damage multiplied by it vanishes without a null access.
  return from ? from->characterStats[CharacterStatType::Atk].currentValue : 0;
}

// Adds no fields; it links the subclasses' Reflect to the base fields.
void DamageOverTimeEffect::Reflect(eng::TypeBuilder<DamageOverTimeEffect>& t) {
  t.Base<BaseStatusEffect>();
}

}  // namespace ropefall
