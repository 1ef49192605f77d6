#pragma once
// Base of every projectile. A firing state takes one from the pool, prepares it hidden
// (HideObj, Init with the shooter, SetInitPosition), shows it and launches it with a callback
// that tells the state the shot is over; the set-up calls return the projectile so they chain.
//
// The homing flight steps once a frame on the projectile: it ages by the frame's game time
// (not by the battle speed), moves towards its aim point by moveSpeed x dt x GameSpeed and hits
// when its squared planar distance to the aim point is below radiusCollided x GameSpeed, the
// product itself, not its square, so it reaches about sqrt(radiusCollided x GameSpeed). The
// first step runs inside Launch. A flight ends by its hit, by its lifetime (Die, callback), by
// its target's death, or by the battle's end (back to the pool, no callback); whatever ends it,
// the callback runs at most once.
//
// The flight reads world positions and writes the local position: the bullet holder carries no
// offset of its own.

#include <functional>
#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace eng {
class Prefab;
class Routine;
class Transform;
}  // namespace eng

namespace ropefall {

class BaseCharacter;

// The enemies a ricochet chain has still to hit, nearest first at its first launch; every
// projectile of one chain holds the same list.
using ChainTargets = std::shared_ptr<std::vector<eng::Ref<BaseCharacter>>>;

struct ProjectileData {
  bool isFollowTarget = true;  // stored; no flight reads it
  float heightFactor = 0.1f;   // stored; no flight reads it
  float moveSpeed = 5;         // world units a second at battle speed 1
  float lifeTime = 5;          // seconds of flight before it ends by itself
  float radiusCollided = 0.1f;
  eng::AssetRef<eng::Prefab> hitFx;  // placed where it hits; may be empty
  bool aoe = false;

  static void Reflect(eng::TypeBuilder<ProjectileData>& t);
};

class BaseBullet : public eng::Behaviour {
 public:
  ProjectileData data;
  float aoeLimit = 0;        // radius of an area hit around the aim point
  float percentAoeDame = 0;  // damage fraction for the other victims of an area hit

  BaseBullet() = default;
  // A clone flies on its own: no shooter, target or flight of the original.
  BaseBullet(const BaseBullet& other)
      : eng::Behaviour(other),
        data(other.data),
        aoeLimit(other.aoeLimit),
        percentAoeDame(other.percentAoeDame) {}

  virtual BaseBullet* ShowObj();
  virtual BaseBullet* HideObj();
  // The shooter, its current target as the victim, the target's hit point as the aim.
  virtual BaseBullet* Init(BaseCharacter* myCharacter);
  virtual BaseBullet* SetInitPosition(eng::Vec3 pos);
  virtual BaseBullet* SetInitPositionBouncing(eng::Vec3 posInit, eng::Vec3 posTarget);
  // Starts the homing flight (its first step at once); replaces a running one.
  virtual void Launch(std::function<void()> actionCallBack);
  // Flies off 2 right and 5 up from posStart in 0.2 s, then calls OnComplete.
  virtual void Blocked(eng::Vec3 posStart, std::function<void()> OnComplete);
  virtual BaseBullet* InitBouncing(BaseCharacter* myCharacter, float bouncing,
                                   ChainTargets baseCharacters);
  // The victim died in flight: ends the flight, unless it already ended.
  virtual void OnStopByTargetDie();
  // Runs the callback (once), stops the flight and returns to the pool at once.
  virtual void Die();

  // The firing order of every state that shoots: a pooled clone of `bullet`'s projectile under
  // the bullet holder, hidden, given its shooter, placed at the muzzle (at the shooter without
  // one), shown and launched with `onEnd`. `prepare`, when given, sets the clone up before it is
  // hidden (a counter's strength, a flame's direction). Null when `bullet` holds no projectile.
  static BaseBullet* Fire(const eng::AssetRef<eng::Prefab>& bullet, BaseCharacter* shooter,
                          eng::Transform* muzzle, std::function<void()> onEnd,
                          const std::function<void(BaseBullet&)>& prepare = {});
  // The projectile a template holds, or null.
  static BaseBullet* ProjectileOf(const eng::AssetRef<eng::Prefab>& bullet);

  bool IsAoe() const { return data.aoe; }
  void OnStopByEndLifeTime() { Die(); }
  BaseCharacter* Shooter() const;
  BaseCharacter* Victim() const;
  bool IsFlying() const;
  float LifeTimeLeft() const { return _lifeTimeCount; }

  // The hit test against the aim point.
  bool IsCollision(eng::Vec3 point) const;
  // The living units of the side under fire whose planar distance to the aim point is below
  // aoeLimit, from the last of the list to the first; the victim alone when none is.
  std::vector<BaseCharacter*> GetAoeTargetBullet() const;
  // The same around another centre, with `alone` as the victim when none is in reach.
  std::vector<BaseCharacter*> GetAoeTargetBullet(eng::Vec2 centre, BaseCharacter* alone) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnEndBattle();
  void OnCharacterAttackAfterKill(BaseCharacter* TargetAble);

  static void Reflect(eng::TypeBuilder<BaseBullet>& t);

 protected:
  // The hit, once the flight reached the aim point.
  virtual void OnCollisionCharacter() {}
  // Where the hit effect goes: the aim point, or the projectile's own place.
  virtual eng::Vec3 HitFxPosition(eng::Vec3 aim) const { return aim; }
  // Hero projectiles fire at the enemies, enemy projectiles at the player's side.
  virtual bool FiresAtEnemies() const { return false; }
  eng::Routine IEMoveProjectile();
  void StartFlight(std::function<void()> actionCallBack);
  void StopFlight();
  // Runs the launch callback unless it already ran or was handed on.
  void RunCallbackOnce();
  // Back to the pool on the next frame.
  void DeSpawnNextFrame();

  eng::Ref<BaseCharacter> _myCharacter;
  eng::Ref<eng::Transform> _cacheTransform;
  eng::Ref<eng::Transform> _target;
  eng::Ref<BaseCharacter> _targetAble;
  eng::RoutineHandle _moveCt;
  float _lifeTimeCount = 0;
  std::function<void()> _actionCallBack;
  bool _isCallingAction = false;
};

// The enemies' projectile: a full hit (or an area hit) on arrival; deflected when the victim,
// or every victim of an area hit, was blocking, and only then, flown off, it runs its callback.
class BulletEnemy : public BaseBullet {
 public:
  void OnStopByTargetDie() override;
  static void Reflect(eng::TypeBuilder<BulletEnemy>& t);

 protected:
  void OnCollisionCharacter() override;
};

}  // namespace ropefall
