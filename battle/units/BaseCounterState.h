#pragma once
// Counter: the blocking hero's riposte at the start of its own turn. The animation plays once
// at speed 1; at its "Attack" event a projectile flies at the unit's target with the blocked
// damage times (UpgradeCounterAttack + 2); 0.25 s after that shot has finished the pending
// counter is cleared and the hero takes its normal action (TurnAttack), which the turn loop's
// own call, made while the counter ran, could not.

#include "battle/units/BaseAttackState.h"
#include "engine/content/AssetRef.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class Prefab;
class TrailRenderer;
class Transform;
}  // namespace eng

namespace ropefall {

class BaseCounterState : public BaseAttackState {
 public:
  static constexpr float kActionDelay = 0.25f;

  eng::Ref<eng::Transform> posInitBullet;
  eng::AssetRef<eng::Prefab> bullet;         // a BulletHero, handed its damage with SetDamage
  eng::Ref<eng::TrailRenderer> trailWeapon;  // required
  AudioType audioTypeCounter = AudioType::None;

  BaseCounterState() { stateId = StateID::Counter; }
  void RunState() override;
  void MakeDamage() override;

  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<BaseCounterState>& t);

 protected:
  void OnAnimationEvent(std::string_view eventName) override;
  void OnAnimationComplete() override;
};

}  // namespace ropefall
