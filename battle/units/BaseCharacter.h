#pragma once
// A battle unit: the hero, a support hero, a summon or an enemy. It holds its side and kind, its
// live stats, its health bar, the host of its behaviour states, the anchor points where hits,
// projectiles and floating texts land, its target and the status effects it carries. Damage
// arrives through TakenDamage (a hit: the unit enters Hit) and TakenDamageSideVfx (a status
// tick), healing through LifeSteal, death through Die, which hands it to its Die state. What a
// unit does on its turn is given by the enemy and hero classes.
//
// Units are pooled: a battle mode spawns one from its template and calls OnCreate, and its Die
// state (or the mode, at a stage clear or the battle's end) returns it. OnCreate starts a taken
// unit clean, also of what an earlier battle left: blocking, stored block damage, a pending
// counter and the target are reset with the stats and the status effects.
//
// Main thread only. Its moves are tweens bound to its transform, killed when it is disabled.

#include <functional>
#include <map>
#include <vector>

#include "battle/units/ITargetAble.h"
#include "battle/units/UnitTypes.h"
#include "data/stats/BaseCharacterStats.h"
#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SkeletonAnimation;
class Transform;
}  // namespace eng

namespace ropefall {

class BaseStatusEffect;
class CharacterAnimController;
class HealthBar;
struct CharacterStatInfo;

class BaseCharacter : public eng::Behaviour, public ITargetAble {
 public:
  // Template data.
  TeamId teamId = TeamId::Enemy;
  CharacterType characterType = CharacterType::EnemyNormal;
  CharacterAttackType characterAttackType = CharacterAttackType::Melee;
  BaseCharacterStats characterStats;
  eng::Ref<HealthBar> healthBar;
  eng::Ref<CharacterAnimController> characterAnimController;
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  eng::Ref<eng::Transform> posByHits;
  eng::Ref<eng::Transform> posByBullets;
  eng::Ref<eng::Transform> posByNotify;
  eng::Ref<::ropefall::CharacterEquipment> characterEquipment;
  // Horizontal distance at which a melee unit stops walking in, and from which it strikes.
  float ATTACK_RANGE = 2;
  float ATTACK_RANGE_REAL = 1.2f;

  // Live state.
  eng::Ref<BaseCharacter> _targetAble;
  eng::Ref<eng::Transform> _posBegin;
  eng::Vec3 _posBeforeAttack;
  bool _isMoveToAttacked = false;
  float damageBlock = 0;
  bool isBlocking = false;
  bool _isCounterAttacked = false;
  // True while the status effects are ticked: a death then leaves the map alone.
  bool isApplyingEffect = false;
  std::map<StatusEffectType, eng::Ref<BaseStatusEffect>> sideEffects;

  BaseCharacter() = default;
  BaseCharacter(const BaseCharacter& other);
  ~BaseCharacter() override = default;

  // --- ITargetAble ---
  TeamId Team() const override { return teamId; }
  eng::Transform* MyTransform() const override { return GetTransform(); }
  eng::Transform* PosByHits() const override;
  eng::Transform* PosByBullets() const override;
  eng::Transform* PosByNotify() const override;
  eng::Transform* PosBegin() const override;
  BaseCharacterStats& Stats() override { return characterStats; }
  ::ropefall::CharacterEquipment* CharacterEquipment() const override;
  void ApplyBlockDamage(float damage) override;
  void TakenDamage(float damage) override;
  void LifeSteal(float damage) override;
  bool IsDie() const override;
  void BlockDmg() override;
  void Die() override;

  // --- the unit ---
  virtual void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin);
  virtual void InitStat(const CharacterStatInfo& statInfo, float scaleStat);
  virtual void UpdateTarget() = 0;
  virtual void TurnAttack() = 0;
  virtual bool NeedMoveToAttack() = 0;
  virtual bool EnoughRangeToAttack() = 0;
  virtual void MoveToEnoughAttack() = 0;
  virtual void MoveToAttack() = 0;
  virtual void MoveBackAfterAttack() = 0;
  // A ranged unit always; a melee unit when it needs no walk-in.
  virtual bool CanMultiAttack();
  virtual void TakenDamageSideVfx(float damage);
  virtual void VFXLifeSteal() {}
  // States this kind of unit enters beyond the ones every unit has (the content check asks).
  virtual std::vector<StateID> RequiredStates() const { return {}; }

  CharacterType Type() const { return characterType; }
  CharacterAttackType TypeAttack() const { return characterAttackType; }
  BaseCharacter* TargetAble() const { return _targetAble.Get(); }
  bool IsBlocking() const { return isBlocking; }
  float DamageBlock() const { return damageBlock; }

  void ForceSetState(StateID stateID, std::function<void()> callbackExit);
  void ForceExitState(StateID stateID, std::function<void()> onComplete);
  // The state entered last; Idle when the unit has no controller.
  StateID CurrentStateID() const;

  // `newEffect` is a template; the unit holds a pooled clone of it.
  void AddStatusEffect(BaseCharacter* origin, BaseStatusEffect* newEffect);
  void RemoveStatusEffect(StatusEffectType effectType);
  void RemoveAllStatusEffects();
  void ResetCounterAttack() { _isCounterAttacked = false; }
  void SetSortingOrder(int newOrder);

  // Walks to `target` over `duration` seconds in Move, then enters Idle and calls onComplete; a
  // duration of 0 or less jumps there and calls it at once.
  void MoveToTarget(eng::Transform* target, std::function<void()> onComplete, float duration);
  // The same towards the spawn slot, except that onComplete runs before Idle is entered.
  void MoveBackBegin(std::function<void()> onComplete, float duration);

  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<BaseCharacter>& t);

 protected:
  // The melee dash of heroes and enemies alike: in Move to ATTACK_RANGE_REAL short of the target
  // on the line between them, over baseDuration / GameSpeed, then Attack. Without a target the
  // unit strikes where it stands.
  void DashToTarget(float baseDuration);
  // Back to where the dash began over baseDuration / GameSpeed (at once when it did not dash),
  // then Idle and the end of the action (OnCharacterAttacked).
  void DashBackAfterAttack(float baseDuration);
};

}  // namespace ropefall
