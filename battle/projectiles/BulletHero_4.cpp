/*
 * Flies a piercing shot along a fixed line. Init and SetDirection supply the enemies, lifetime and
 * direction that the flight started by Launch reads. Each frame IEMoveProjectile moves the flame
 * and calls Touch, which hits at most one enemy and strikes it off _lstTarget. At the end of that
 * leg the flame either goes to Die or starts ReturnToShooter, which refills the list, flies home
 * and then dies. Both legs share posLimit as their end point and _moveCt as their running routine.
 */
#include "battle/projectiles/BulletHero_4.h"

#include <utility>

#include "battle/effects/BaseStatusEffect.h"
#include "battle/front/TimeController.h"
#include "battle/projectiles/RaycastWallHit2D.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"
#include "foundation/utils/TransformUtils.h"

namespace ropefall {

namespace {
eng::Vec3 UnitOrZero(eng::Vec3 v) {
  const float length = v.Length();
  // Dividing by a length near zero would give a huge or undefined direction, so such a vector
  // becomes zero.
  return length <= 0.00001f ? eng::Vec3{} : v / length;
}
}  // namespace

BulletHero_4* BulletHero_4::SetDirection(eng::Vec2 dir) {
  direction = UnitOrZero({dir.x, dir.y, 0});
  return this;
}

BaseBullet* BulletHero_4::Init(BaseCharacter* myCharacter) {
  _myCharacter = myCharacter;
  _targetAble = myCharacter ? myCharacter->TargetAble() : nullptr;
  _cacheTransform = GetTransform();
  _lifeTimeCount = data.lifeTime;
  // The list is a snapshot: an enemy that appears after this point is not touched on the outward
  // leg.
  _lstTarget.clear();
  for (BaseCharacter* enemy : BattleUtils::LstTargetAbleForHero()) _lstTarget.emplace_back(enemy);
  return this;
}

void BulletHero_4::Launch(std::function<void()> actionCallBack) {
  // A flame taken again while its last use still lingered must not be returned by that one.
  _linger.Kill();
  _returning = false;
  StopFlight();
  if (eng::TrailRenderer* trail = myTrailRenderer.Get()) trail->Clear();
  // These steps stand in for the base launch, since IEMoveProjectile has to run in place of the
  // usual flight. Clearing the mark lets a reused flame run its new callback.
  _actionCallBack = std::move(actionCallBack);
  _isCallingAction = false;
  _moveCt = StartRoutine(IEMoveProjectile());
}

bool BulletHero_4::IsAtLimit(eng::Vec2 point) const {
  // The limit is squared, so arrival means within about 0.45 units: 0.4 away gives 0.16 and
  // counts, 0.5 away gives 0.25 and does not.
  return (point - posLimit).SqrMagnitude() <= kLimitReach;
}

BaseCharacter* BulletHero_4::IsCollision(eng::Vec3 position) const {
  // The reach is compared with a squared distance. A radiusCollided of 0.25 means 0.5 units at
  // game speed 1 and 1 unit at speed 4, where the steps are longer too.
  const float reach = data.radiusCollided * TimeController::GameSpeed();
  for (const eng::Ref<BaseCharacter>& ref : _lstTarget) {
    BaseCharacter* unit = ref.Get();
    if (unit && (unit->GetTransform()->Position().XY() - position.XY()).SqrMagnitude() < reach)
      return unit;
  }
  return nullptr;
}

void BulletHero_4::Touch() {
  // Takes one unit a call; when several stand in reach, the others follow in later frames if they
  // are still in reach.
  if (BaseCharacter* unit = IsCollision(GetTransform()->Position())) OnCollisionCharacter(unit);
}

void BulletHero_4::OnCollisionCharacter(BaseCharacter* targetAble) {
  targetAble->AddStatusEffect(_myCharacter.Get(), BaseStatusEffect::Of(burnEffect));
  // Only the touched unit is struck off, and before its damage is dealt. Others caught in its area
  // hit stay on the list and can still be touched themselves on this leg.
  std::erase_if(_lstTarget, [targetAble](const eng::Ref<BaseCharacter>& ref) {
    return ref.Get() == targetAble;
  });
  ApplyDamage(targetAble);
}

void BulletHero_4::ApplyDamage(BaseCharacter* target) {
  // The flame has no aim point: an area hit is centred on the unit it touched, which is also
  // the victim when no one stands in reach (the shooter's own target may be far away).
  if (data.aoe)
    BattleUtils::MakeAoeDamage(_myCharacter.Get(),
                               GetAoeTargetBullet(target->PosByHits()->Position().XY(), target),
                               target, 1, percentAoeDame);
  else
    BattleUtils::MakeDamageWithPercent(_myCharacter.Get(), target, 1);
}

eng::Routine BulletHero_4::IEMoveProjectile() {
  eng::Transform* self = GetTransform();
  RaycastWallHit2D* ray = RaycastWallHit.Get();
  posLimit = ray ? ray->GetWallHitPoint(direction.XY()) : self->Position().XY();
  TransformUtils::LookAtDirection(self, direction.XY());
  for (bool first = true;; first = false) {
    // The first pass takes no time off, so the frame of the launch does not shorten the flight.
    // The lifetime runs without the game speed while the step includes it: at speed 2 the flame
    // covers twice the distance in the same lifetime.
    if (!first) _lifeTimeCount -= eng::Time::DeltaTime();
    if (_lifeTimeCount <= 0 || IsAtLimit(self->LocalPosition().XY())) {
      OnStopByEndLifeTimeOrLimit();
      co_return;
    }
    const float step = data.moveSpeed * eng::Time::DeltaTime() * TimeController::GameSpeed();
    eng::Vec3 next = self->Position() + direction * step;
    next.z = 0;
    self->SetLocalPosition(next);
    Touch();
    co_await eng::NextFrame();
  }
}

void BulletHero_4::OnStopByEndLifeTimeOrLimit() {
  BaseCharacter* shooter = _myCharacter.Get();
  // A shooter that no longer exists counts as having no FlameBoomerang, so the flame ends here.
  if (!shooter || shooter->characterStats[CharacterStatType::FlameBoomerang].currentValue <= 0) {
    Die();
    return;
  }
  StopFlight();
  if (eng::TrailRenderer* trail = myTrailRenderer.Get()) trail->Clear();
  _moveCt = StartRoutine(ReturnToShooter());
}

eng::Routine BulletHero_4::ReturnToShooter() {
  _returning = true;
  eng::Transform* self = GetTransform();
  BaseCharacter* shooter = _myCharacter.Get();
  // The goal is fixed when the return begins, so a shooter that moves is not followed. Without a
  // shooter the goal is the flame's own place, and it dies right after the pause.
  const eng::Vec3 home = shooter ? shooter->GetTransform()->Position() : self->Position();
  const eng::Vec3 wayBack = UnitOrZero(home - self->Position());
  _lstTarget.clear();
  for (BaseCharacter* enemy : BattleUtils::LstTargetAbleForHero()) _lstTarget.emplace_back(enemy);
  TransformUtils::LookAtDirection(self, wayBack.XY());
  posLimit = home.XY();
  co_await eng::WaitSeconds(kReturnPause);
  for (;;) {
    if ((self->Position().XY() - posLimit).SqrMagnitude() <= kLimitReach) {
      Die();
      co_return;
    }
    eng::Vec3 next = self->Position() + wayBack * (data.moveSpeed * eng::Time::DeltaTime());
    next.z = 0;
    self->SetLocalPosition(next);
    Touch();
    co_await eng::NextFrame();
  }
}

void BulletHero_4::Die() {
  // The callback runs before the linger, so the shooter's next step does not wait for the flame to
  // leave.
  RunCallbackOnce();
  StopAllRoutines();
  _moveCt = {};
  eng::Ref<eng::GameObject> self(GetGameObject());
  // The spawn generation marks this use of the pooled object. If it has been returned and spawned
  // again by the time the delay ends, the numbers differ and the newer use is left alone.
  const uint64_t generation = QelPool::SpawnGenerationOf(GetGameObject());
  _linger = eng::Tweens::DelayedCall(
      kLinger,
      [self, generation] {
        eng::GameObject* go = self.Get();
        if (go && QelPool::SpawnGenerationOf(go) == generation) QelPool::DeSpawn(go);
      },
      true);
}

void BulletHero_4::OnDisable() {
  // A flame disabled before its linger is over must not leave a delayed return behind.
  _linger.Kill();
  BulletHero::OnDisable();
}

void BulletHero_4::Reflect(eng::TypeBuilder<BulletHero_4>& t) {
  t.Base<BulletHero>();
  t.Field("burnEffect", &BulletHero_4::burnEffect);
  t.Field("RaycastWallHit", &BulletHero_4::RaycastWallHit);
}

ENG_REGISTER_TYPE(BulletHero_4);

}  // namespace ropefall
