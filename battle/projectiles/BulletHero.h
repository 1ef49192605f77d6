#pragma once
// Base of the heroes' projectiles: fired at the enemies, with an optional trail cleared at every
// launch and a SetDamage step for the shots that carry their own strength. On its own it is the
// plain shot of the basic ranged hero: a full hit of the shooter's attack on arrival (or an
// area hit), back to the pool a frame later, and the callback once. Each hero's shot derives
// from it.

#include "battle/projectiles/BaseBullet.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class TrailRenderer;
}

namespace ropefall {

class BulletHero : public BaseBullet {
 public:
  eng::Ref<eng::TrailRenderer> myTrailRenderer;  // may be empty

  BulletHero() = default;
  BulletHero(const BulletHero& other) : BaseBullet(other), myTrailRenderer(other.myTrailRenderer) {}

  // The plain shot ignores it.
  virtual BaseBullet* SetDamage(float damage);
  void Launch(std::function<void()> actionCallBack) override;
  void OnStopByTargetDie() override;

  static void Reflect(eng::TypeBuilder<BulletHero>& t);

 protected:
  void OnCollisionCharacter() override;
  // The damage of the hit: a full hit on the victim, or an area hit around the aim point.
  virtual void HitVictim();
  eng::Vec3 HitFxPosition(eng::Vec3 aim) const override;
  bool FiresAtEnemies() const override { return true; }
  // None plays nothing.
  static void PlaySound(AudioType type);
};

}  // namespace ropefall
