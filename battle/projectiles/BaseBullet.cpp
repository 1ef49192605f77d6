/*
 * Carries a projectile from the pool through set-up, flight and hit, and back to the pool. Fire
 * makes the set-up calls in the order they depend on, and StartFlight hands over to
 * IEMoveProjectile, which either ends in Die or calls OnCollisionCharacter, where a subclass deals
 * the damage and decides how the projectile leaves. The launch callback is guarded by
 * _isCallingAction, which each launch re-arms because pooled projectiles are used again. Two
 * battle signals can cut a flight short from outside.
 */
#include "battle/projectiles/BaseBullet.h"

#include <utility>

#include "battle/front/BattleController.h"
#include "battle/front/TimeController.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/utils/TransformUtils.h"

namespace ropefall {

namespace {
constexpr float kDeflectTime = 0.2f;
const eng::Vec3 kDeflectBy{2, 5, 0};
}  // namespace

BaseBullet* BaseBullet::ProjectileOf(const eng::AssetRef<eng::Prefab>& bullet) {
  eng::GameObject* templateObject = ::ropefall::TemplateOf(bullet);
  return templateObject ? templateObject->GetComponent<BaseBullet>() : nullptr;
}

BaseBullet* BaseBullet::Fire(const eng::AssetRef<eng::Prefab>& bullet, BaseCharacter* shooter,
                             eng::Transform* muzzle, std::function<void()> onEnd,
                             const std::function<void(BaseBullet&)>& prepare) {
  BaseBullet* shot = ProjectileOf(bullet);
  BaseBullet* clone =
      shot && shooter ? QelPool::Spawn(shot, BattleController::BulletHolder()) : nullptr;
  // On this path neither prepare nor onEnd runs, so a caller that waits for onEnd has to check for
  // null.
  if (!clone) return nullptr;
  // Runs before Init, so a shooter, target or lifetime set here would be overwritten.
  if (prepare) prepare(*clone);
  clone->HideObj()
      ->Init(shooter)
      ->SetInitPosition(muzzle ? muzzle->Position() : shooter->GetTransform()->Position())
      ->ShowObj()
      ->Launch(std::move(onEnd));
  // The first step has already run, so a shot fired at point-blank range may have hit by now.
  return clone;
}

void ProjectileData::Reflect(eng::TypeBuilder<ProjectileData>& t) {
  t.Field("isFollowTarget", &ProjectileData::isFollowTarget);
  t.Field("heightFactor", &ProjectileData::heightFactor);
  t.Field("moveSpeed", &ProjectileData::moveSpeed);
  t.Field("lifeTime", &ProjectileData::lifeTime);
  t.Field("radiusCollided", &ProjectileData::radiusCollided);
  t.Field("hitFx", &ProjectileData::hitFx);
  t.Field("aoe", &ProjectileData::aoe);
}

BaseCharacter* BaseBullet::Shooter() const { return _myCharacter.Get(); }
BaseCharacter* BaseBullet::Victim() const { return _targetAble.Get(); }
bool BaseBullet::IsFlying() const { return eng::Routines::IsRunning(_moveCt); }

void BaseBullet::OnEnable() {
  // Heard only while the component is enabled. OnDisable has to remove the same pairs, or a reused
  // projectile would be registered twice.
  GameSignal::Battle().OnEndBattle.AddListener(this, &BaseBullet::OnEndBattle);
  GameSignal::Battle().OnCharacterAttackAfterKill.AddListener(
      this, &BaseBullet::OnCharacterAttackAfterKill);
}

void BaseBullet::OnDisable() {
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &BaseBullet::OnEndBattle);
  GameSignal::Battle().OnCharacterAttackAfterKill.RemoveListener(
      this, &BaseBullet::OnCharacterAttackAfterKill);
}

BaseBullet* BaseBullet::ShowObj() {
  GameExtension::Show(GetGameObject());
  return this;
}

BaseBullet* BaseBullet::HideObj() {
  GameExtension::Hide(GetGameObject());
  return this;
}

BaseBullet* BaseBullet::Init(BaseCharacter* myCharacter) {
  _myCharacter = myCharacter;
  // The victim is fixed here; if the shooter picks another target later, this shot keeps its own.
  // Without a shooter or target there is no aim point, and the flight ends in its first step.
  _targetAble = myCharacter ? myCharacter->TargetAble() : nullptr;
  _cacheTransform = GetTransform();
  _target = _targetAble ? _targetAble->PosByHits() : nullptr;
  // Refilled here and not at launch, so a relaunch without Init goes on with the time that was
  // left.
  _lifeTimeCount = data.lifeTime;
  return this;
}

BaseBullet* BaseBullet::SetInitPosition(eng::Vec3 pos) {
  GetTransform()->SetPosition(pos);
  return this;
}

// The base ignores the bounce target, as InitBouncing ignores its chain; both still return the
// projectile to keep the calls linked.
BaseBullet* BaseBullet::SetInitPositionBouncing(eng::Vec3 posInit, eng::Vec3) {
  GetTransform()->SetPosition(posInit);
  return this;
}

BaseBullet* BaseBullet::InitBouncing(BaseCharacter*, float, ChainTargets) { return this; }

void BaseBullet::Launch(std::function<void()> actionCallBack) {
  StartFlight(std::move(actionCallBack));
}

void BaseBullet::StartFlight(std::function<void()> actionCallBack) {
  StopFlight();
  // Callback and flag are set before the routine starts, since its first step can already end the
  // flight and run the callback.
  _actionCallBack = std::move(actionCallBack);
  _isCallingAction = false;
  _moveCt = StartRoutine(IEMoveProjectile());
}

void BaseBullet::StopFlight() {
  StopRoutine(_moveCt);
  _moveCt = {};
}

bool BaseBullet::IsCollision(eng::Vec3 point) const {
  const eng::Vec3 p = GetTransform()->Position();
  const float dx = p.x - point.x;
  const float dy = p.y - point.y;
  // With radiusCollided 0.1 at speed 1, an offset of 0.3 hits (0.09 < 0.1) and one of 0.32 does
  // not (0.1024). At speed 2 the limit is 0.2, a reach of about 0.45.
  return dx * dx + dy * dy < data.radiusCollided * TimeController::GameSpeed();
}

eng::Routine BaseBullet::IEMoveProjectile() {
  bool first = true;
  for (;;) {
    // The first step belongs to the launch frame, so no time is taken off for it.
    if (!first) _lifeTimeCount -= eng::Time::DeltaTime();
    first = false;
    if (_lifeTimeCount <= 0) {
      Die();
      co_return;
    }
    eng::Transform* self = GetTransform();
    eng::Transform* aim = _target.Get();
    // The aim point was destroyed or never set. Die still runs the callback, so the firing state
    // is not left waiting.
    if (!aim) {
      Die();
      co_return;
    }
    const eng::Vec3 c = self->Position();
    const eng::Vec3 t = aim->Position();
    eng::Vec3 d = t - c;
    const float length = d.Length();
    // Already on the aim point: a zero direction avoids dividing by zero, and the hit test below
    // then succeeds for any positive radius and speed.
    d = length <= 0.00001f ? eng::Vec3{} : d / length;
    // For example, moveSpeed 5, a frame of 0.02 s and battle speed 2 give a step of 0.2 units.
    const float s = data.moveSpeed * eng::Time::DeltaTime() * TimeController::GameSpeed();
    const eng::Vec3 n{c.x + d.x * s, c.y + d.y * s, 0};
    TransformUtils::LookAtDirection(self, {n.x - c.x, n.y - c.y});
    self->SetLocalPosition(n);
    if (IsCollision(t)) {
      // Spawned before the hit is handled, because the handler may send the projectile back to the
      // pool.
      if (eng::GameObject* fx = TemplateOf(data.hitFx))
        QelPool::Spawn(fx, HitFxPosition(t), 0, nullptr);
      OnCollisionCharacter();
      co_return;
    }
    co_await eng::NextFrame();
  }
}

void BaseBullet::RunCallbackOnce() {
  if (_isCallingAction) return;
  // Set before the call, so a callback that leads back here finds it already run. The local copy
  // keeps the function alive should the callback launch this projectile again and replace the
  // member.
  _isCallingAction = true;
  std::function<void()> callback = _actionCallBack;
  if (callback) callback();
}

void BaseBullet::DeSpawnNextFrame() {
  // A Ref instead of a raw pointer, as the object may be destroyed before the next frame.
  eng::Ref<eng::GameObject> self(GetGameObject());
  GameExtension::WaitNewFrame(nullptr, [self] { QelPool::DeSpawn(self.Get()); });
}

void BaseBullet::Blocked(eng::Vec3 posStart, std::function<void()> OnComplete) {
  eng::Transform* self = GetTransform();
  // The end is measured from posStart but the flight begins where the projectile is: with posStart
  // (1, 1, 0) it goes to (3, 6, 0).
  const eng::Vec3 end = posStart + kDeflectBy;
  const eng::Vec3 from = self->Position();
  TransformUtils::LookAtDirection(self, {end.x - from.x, end.y - from.y});
  eng::Tweens::Move(self, end, kDeflectTime).OnComplete([done = std::move(OnComplete)] {
    if (done) done();
  });
}

// Does nothing in the base; a victim's death ends the flight only through an override, or once the
// aim point itself is gone.
void BaseBullet::OnStopByTargetDie() {}

void BaseBullet::Die() {
  // The callback comes first, while the projectile is still out of the pool. A flight it started
  // on this same projectile would be stopped by the next line.
  RunCallbackOnce();
  StopAllRoutines();
  _moveCt = {};
  QelPool::DeSpawn(GetGameObject());
}

void BaseBullet::OnEndBattle() {
  StopFlight();
  QelPool::DeSpawn(GetGameObject());
}

void BaseBullet::OnCharacterAttackAfterKill(BaseCharacter* TargetAble) {
  // Without the null check, a null unit would match a projectile that has no victim.
  if (TargetAble && TargetAble == _targetAble.Get()) OnStopByTargetDie();
}

std::vector<BaseCharacter*> BaseBullet::GetAoeTargetBullet() const {
  const eng::Transform* aim = _target.Get();
  return GetAoeTargetBullet(aim ? aim->Position().XY() : GetTransform()->Position().XY(),
                            _targetAble.Get());
}

std::vector<BaseCharacter*> BaseBullet::GetAoeTargetBullet(eng::Vec2 centre,
                                                           BaseCharacter* alone) const {
  std::vector<BaseCharacter*> victims;
  auto consider = [&](BaseCharacter* unit) {
    if (!unit || unit->IsDie()) return;
    // Measured to the unit's own position while the centre is usually a hit point, so even the
    // victim can be out of reach. The limit is exclusive: with aoeLimit 2, a unit at 1.5 is hit
    // and one at 2 is not.
    if (eng::Vec2::Distance(unit->GetTransform()->Position().XY(), centre) < aoeLimit)
      victims.push_back(unit);
  };
  if (FiresAtEnemies()) {
    const auto& side = BattleController::EnemyCharacters();
    for (size_t i = side.size(); i-- > 0;) consider(side[i].Get());
  } else {
    const auto& side = BattleController::HeroCharacters();
    for (size_t i = side.size(); i-- > 0;) consider(side[i].Get());
  }
  // The fallback is added without a check that it is alive.
  if (victims.empty() && alone) victims.push_back(alone);
  return victims;
}

void BaseBullet::Reflect(eng::TypeBuilder<BaseBullet>& t) {
  t.Field("data", &BaseBullet::data);
  t.Field("aoeLimit", &BaseBullet::aoeLimit);
  t.Field("percentAoeDame", &BaseBullet::percentAoeDame);
}

// --- the enemies' projectile ---------------------------------------------------------------------

void BulletEnemy::OnCollisionCharacter() {
  StopFlight();
  BaseCharacter* shooter = _myCharacter.Get();
  BaseCharacter* victim = _targetAble.Get();
  if (data.aoe)
    BattleUtils::MakeAoeDamage(shooter, GetAoeTargetBullet(), victim, 1, percentAoeDame);
  else
    BattleUtils::MakeDamageWithPercent(shooter, victim, 1);
  bool deflected = victim && victim->isBlocking;
  if (data.aoe) {
    bool allBlocking = true;
    // The units are gathered again after the damage, so those already dead from it have no say. A
    // blocking victim is enough by itself; this loop matters when the victim is not blocking and
    // lies outside the area.
    for (BaseCharacter* unit : GetAoeTargetBullet()) allBlocking = allBlocking && unit->isBlocking;
    deflected = allBlocking || deflected;
  }
  // The deflection starts at the victim's bullet point, so there must be a victim.
  deflected = deflected && victim;
  if (!deflected) {
    DeSpawnNextFrame();
    return;
  }
  eng::Ref<BulletEnemy> self(this);
  Blocked(victim->PosByBullets()->Position(), [self] {
    // The callback runs here, at the end of the deflection, provided the projectile still exists.
    if (BulletEnemy* bullet = self.Get()) bullet->Die();
  });
}

void BulletEnemy::OnStopByTargetDie() {
  // Skipped once the callback has run, so a shot that already ended is not sent back to the pool
  // again.
  if (_lifeTimeCount >= 0 && !_isCallingAction) Die();
}

void BulletEnemy::Reflect(eng::TypeBuilder<BulletEnemy>& t) { t.Base<BaseBullet>(); }

ENG_REGISTER_TYPE(BaseBullet);
ENG_REGISTER_TYPE(BulletEnemy);

}  // namespace ropefall
