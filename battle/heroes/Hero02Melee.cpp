/*
 * Runs a melee action as a chain of tweens and state changes. TurnAttack resets the counters and
 * calls MoveToAttack, which picks a target, tweens to its side and forces Attack on arrival.
 * MoveBackAfterAttack closes a stop, either by going round to MoveToAttack again or by walking
 * home and dispatching OnCharacterAttacked. UpdateTarget has to fill _targetAbles beforehand,
 * since the dashes choose from that list alone.
 */
#include "battle/heroes/Hero02Melee.h"

#include "battle/front/TimeController.h"
#include "battle/units/BattleUtils.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

int Hero02Melee::AttackCount() {
  return static_cast<int>(characterStats[CharacterStatType::AttackAmount].currentValue) + 2;
}

void Hero02Melee::ApplyBlockDamage(float damage) {
  if (!isBlocking) return;
  BattleUtils::SpawnTextBattle(PosByNotify()->Position(), kBlockText, TextFlyType::Miss);
  _isCounterAttacked = true;
  damageBlock += damage;
}

void Hero02Melee::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  BaseHeroMelee::OnCreate(statInfo, posBegin);
  // Read after the base creation, so a placement done there is part of the home position.
  _posBeforeAttack = GetTransform()->Position();
}

void Hero02Melee::UpdateTarget() {
  _targetAbles.clear();
  for (BaseCharacter* enemy : BattleUtils::LstTargetAbleForHero()) _targetAbles.emplace_back(enemy);
}

void Hero02Melee::TurnAttack() {
  // A pending counter runs first and starts the action itself when it is done.
  if (_isCounterAttacked) return;
  // MoveToAttack flips the side before using it, so starting from true puts the first dash at x +
  // ATTACK_RANGE_REAL.
  IsAttackingBottom = true;
  _countAttack = 0;
  ResetAttackCount();
  MoveToAttack();
}

void Hero02Melee::ResetAttackCount() {
  isTripleAttack =
      BattleUtils::Roll(characterStats[CharacterStatType::ChanceTripleAttack].currentValue);
  isDoubleAttack =
      BattleUtils::Roll(characterStats[CharacterStatType::ChanceDoubleAttack].currentValue);
}

void Hero02Melee::UpdateTargetFromList() {
  BaseCharacter* current = _targetAble.Get();
  BaseCharacter* next = nullptr;
  for (const eng::Ref<BaseCharacter>& ref : _targetAbles) {
    BaseCharacter* unit = ref.Get();
    // The current target is passed over unless the list has fewer than two entries. If the other
    // of two is dead the result is null, and the next call may take the living one again because
    // nothing is current any more.
    if (unit && !unit->IsDie() && (unit != current || _targetAbles.size() < 2)) {
      next = unit;
      break;
    }
  }
  _targetAble = next;
}

void Hero02Melee::MoveToAttack() {
  _isMoveToAttacked = true;
  ++_countAttack;
  UpdateTargetFromList();
  IsAttackingBottom = !IsAttackingBottom;
  BaseCharacter* target = _targetAble.Get();
  if (!target || target->IsDie()) {
    // A dash without a target still counts, which bounds the mutual calls between these two
    // methods.
    MoveBackAfterAttack();
    return;
  }
  eng::Transform* self = GetTransform();
  const eng::Vec3 own = self->Position();
  const eng::Vec3 at = target->GetTransform()->Position();
  const float d = BattleUtils::GetDistanceTarget(self, target->GetTransform());
  eng::Vec3 dir = own - at;
  const float length = dir.Length();
  dir = length <= 0.00001f ? eng::Vec3{} : dir / length;
  const float gap = d - ATTACK_RANGE_REAL;
  // The side alone fixes x, while y and z stop short on the line to the target. With own y 0,
  // target y 4, distance 5 and range 1, dir.y is -0.8, gap is 4 and y ends at 3.2.
  const eng::Vec3 end{IsAttackingBottom ? at.x - ATTACK_RANGE_REAL : at.x + ATTACK_RANGE_REAL,
                      own.y - gap * dir.y, own.z - gap * dir.z};
  ForceSetState(StateID::Move, nullptr);
  eng::Ref<Hero02Melee> hero(this);
  eng::Tweens::Move(self, end, speedMove / TimeController::GameSpeed())
      .SetSpeedBased()
      .OnComplete([hero] {
        Hero02Melee* h = hero.Get();
        if (!h) return;
        if (eng::SkeletonAnimation* body = h->skeletonAnimation.Get())
          body->SetFlipX(!h->IsAttackingBottom);
        h->ForceSetState(StateID::Attack, nullptr);
      });
}

void Hero02Melee::MoveBackAfterAttack() {
  if (_countAttack < AttackCount()) {
    MoveToAttack();
    return;
  }
  if (eng::SkeletonAnimation* body = skeletonAnimation.Get()) body->SetFlipX(false);
  _isMoveToAttacked = false;
  ForceSetState(StateID::Move, nullptr);
  eng::Ref<Hero02Melee> hero(this);
  // The last argument is a duration here, not a speed: at GameSpeed 2 the walk takes 0.25 s.
  eng::Tweens::Move(GetTransform(), _posBeforeAttack, kWalkHomeTime / TimeController::GameSpeed())
      .OnComplete([hero] {
        if (Hero02Melee* h = hero.Get()) h->ForceSetState(StateID::Idle, nullptr);
        // Outside the null check, so the end of the action is reported even if the hero is gone.
        GameSignal::Battle().OnCharacterAttacked.Dispatch();
      });
}

void Hero02Melee::OnBeginTurnAttack(BattleTurn currentTurn) {
  const BattleTurn own = teamId == TeamId::Player ? BattleTurn::Hero : BattleTurn::Enemy;
  if (currentTurn != own) {
    isBlocking = BattleUtils::CanBlockAttack(this);
    // Cleared at each opposing turn start, so a counter repays one turn's hits and no older ones.
    damageBlock = 0;
    return;
  }
  if (isBlocking && damageBlock > 0)
    ForceSetState(StateID::Counter, nullptr);
  else
    damageBlock = 0;
}

void Hero02Melee::Reflect(eng::TypeBuilder<Hero02Melee>& t) { t.Base<BaseHeroMelee>(); }

ENG_REGISTER_TYPE(Hero02Melee);

}  // namespace ropefall
