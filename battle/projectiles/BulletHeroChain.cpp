/*
 * Passes one attack from enemy to enemy by spawning a new shot for each hop. Init builds the
 * target list and the hop count for the first shot; every later shot gets them through
 * InitBouncing from the shot that has just hit. The list is one shared object, so a target struck
 * off by one shot is gone for the next. InitBouncing has to come before Launch on a successor.
 */
#include "battle/projectiles/BulletHeroChain.h"

#include <utility>

#include "battle/front/BattleController.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

BaseBullet* BulletHeroChain::Init(BaseCharacter* myCharacter) {
  BaseBullet::Init(myCharacter);
  _bouncing =
      myCharacter ? myCharacter->characterStats[CharacterStatType::RicochetBounce].currentValue : 0;
  _lstTarget = std::make_shared<std::vector<eng::Ref<BaseCharacter>>>();
  for (BaseCharacter* enemy :
       BattleUtils::LstByDistance(myCharacter ? myCharacter->GetTransform() : nullptr))
    _lstTarget->emplace_back(enemy);
  return this;
}

BaseBullet* BulletHeroChain::InitBouncing(BaseCharacter* myCharacter, float bouncing,
                                          ChainTargets baseCharacters) {
  _myCharacter = myCharacter;
  _lstTarget = std::move(baseCharacters);
  // The target comes from the front of the list and not from the shooter, whose own target may
  // still be the unit just struck.
  BaseCharacter* first = _lstTarget && !_lstTarget->empty() ? _lstTarget->front().Get() : nullptr;
  _targetAble = first;
  _cacheTransform = GetTransform();
  _target = first ? first->PosByHits() : nullptr;
  _lifeTimeCount = data.lifeTime;
  _bouncing = bouncing;
  return this;
}

void BulletHeroChain::Launch(std::function<void()> actionCallBack) {
  PlaySound(LaunchSound());
  BulletHero::Launch(std::move(actionCallBack));
}

void BulletHeroChain::OnStopByTargetDie() {
  const bool chainOver = _bouncing <= 0 && (!_lstTarget || _lstTarget->empty());
  if (_lifeTimeCount >= 0 && !_isCallingAction && chainOver) Die();
}

void BulletHeroChain::OnCollisionCharacter() {
  PlaySound(HitSound());
  StopFlight();
  HitVictim();
  DeSpawnNextFrame();
  // With 2 bounces and a chain over A, B and C, the hit on A leaves 1 bounce and B, C; the hit on
  // B leaves 0 and C; the hit on C finds no bounce left and runs the callback. A missing next unit
  // or a failed spawn also falls through to the callback, so it is not lost.
  if (_bouncing > 0 && _lstTarget && !_lstTarget->empty()) {
    _bouncing -= 1;
    _lstTarget->erase(_lstTarget->begin());
    BaseCharacter* next = _lstTarget->empty() ? nullptr : _lstTarget->front().Get();
    if (next) {
      // The successor is a copy of this very shot; the chain and its callback go with it.
      BulletHeroChain* successor = QelPool::Spawn(this, BattleController::BulletHolder());
      if (successor) {
        const eng::Transform* hitPoint = _target.Get();
        // The copy constructor leaves the bounce count and the list at their defaults, so both
        // must be handed over here.
        successor->InitBouncing(_myCharacter.Get(), _bouncing, _lstTarget);
        successor->SetInitPositionBouncing(
            hitPoint ? hitPoint->Position() : GetTransform()->Position(),
            next->PosByBullets()->Position());
        successor->Launch(_actionCallBack);
        // The callback now belongs to the successor; the mark keeps this shot from running it as
        // well.
        _isCallingAction = true;
        return;
      }
    }
  }
  RunCallbackOnce();
}

void BulletHeroChain::Reflect(eng::TypeBuilder<BulletHeroChain>& t) { t.Base<BulletHero>(); }
void BulletHero_1::Reflect(eng::TypeBuilder<BulletHero_1>& t) { t.Base<BulletHeroChain>(); }
void BulletHero_3::Reflect(eng::TypeBuilder<BulletHero_3>& t) { t.Base<BulletHeroChain>(); }
void BulletHero_6::Reflect(eng::TypeBuilder<BulletHero_6>& t) { t.Base<BulletHeroChain>(); }

ENG_REGISTER_TYPE(BulletHero_1);
ENG_REGISTER_TYPE(BulletHero_3);
ENG_REGISTER_TYPE(BulletHero_6);

}  // namespace ropefall
