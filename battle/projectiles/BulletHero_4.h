#pragma once
// Hero 4's flame: it does not home. It flies straight along its direction until the wall point
// its ray cast finds (or the end of its lifetime), touching each enemy it passes at most once
// on the way: a burn, then a full hit (an area hit around the touched unit when the template
// has area data). With the shooter's FlameBoomerang above 0 it then waits 0.2 s and flies back
// to where the shooter stood, touching everyone again; the way back ignores the battle speed
// and has no lifetime. Its callback runs once, at the end of the last leg; the flame lingers
// 2 s (real time) before it returns to the pool. A target's death does not stop it.

#include <vector>

#include "battle/projectiles/BulletHero.h"
#include "engine/content/AssetRef.h"
#include "engine/tween/Tween.h"

namespace eng {
class Prefab;
}

namespace ropefall {

class BaseStatusEffect;
class RaycastWallHit2D;

class BulletHero_4 : public BulletHero {
 public:
  static constexpr float kLimitReach = 0.2f;  // squared distance that counts as arrived
  static constexpr float kReturnPause = 0.2f;
  static constexpr float kLinger = 2;

  eng::AssetRef<eng::Prefab> burnEffect;  // a BaseStatusEffect
  std::vector<eng::Ref<BaseCharacter>> _lstTarget;
  eng::Ref<RaycastWallHit2D> RaycastWallHit;
  eng::Vec2 posLimit;
  eng::Vec3 direction;

  BulletHero_4() = default;
  BulletHero_4(const BulletHero_4& other)
      : BulletHero(other), burnEffect(other.burnEffect), RaycastWallHit(other.RaycastWallHit) {}

  // Unit length, z = 0; a vector of length 0.00001 or less gives no direction.
  BulletHero_4* SetDirection(eng::Vec2 dir);
  BaseBullet* Init(BaseCharacter* myCharacter) override;
  void Launch(std::function<void()> actionCallBack) override;
  void OnStopByTargetDie() override {}
  void Die() override;

  bool IsAtLimit(eng::Vec2 point) const;
  // The first enemy still to touch on this leg within reach of `position`, or null.
  BaseCharacter* IsCollision(eng::Vec3 position) const;
  bool IsReturning() const { return _returning; }

  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<BulletHero_4>& t);

 protected:
  void OnCollisionCharacter(BaseCharacter* targetAble);
  void ApplyDamage(BaseCharacter* target);
  void OnStopByEndLifeTimeOrLimit();
  eng::Routine IEMoveProjectile();
  eng::Routine ReturnToShooter();

 private:
  // Touches what is in reach of the flame's new place.
  void Touch();
  eng::Tween _linger;
  bool _returning = false;
};

}  // namespace ropefall
