#pragma once
// Hero 5's attack. A normal attack (its start animation, then one rocket per "Attack" event of
// the normal animation, FireBonusProjectile + 1 in all, then its end animation) charges the
// dot bar by Accumulate + 1 for every rocket that lands. Once the charge reaches the hero's
// atkCountForSpecial, the next attack is a volley of HellFireRocket + 1 special rockets, one per
// loop of the special animation; its last rocket empties the charge. The charge lives in this
// state for the whole battle, across waves and revives.

#include <functional>
#include <string>

#include "battle/heroes/HeroAttackState.h"

namespace ropefall {

class Hero05Range;

class Hero05AttackState : public BaseHeroAttackState {
 public:
  static constexpr float kMix = 0.05f;

  int _countAttackNormal = 0;   // the charge
  int _countAttackSpecial = 0;  // special rockets fired in this volley
  int _countAttack = 0;         // rockets fired in this attack
  eng::AssetRef<eng::Prefab> bulletNormal;
  eng::AssetRef<eng::Prefab> bulletSpecial;
  std::string animNameNormal;
  std::string animNameSpecial;
  std::string animNameEnd;
  std::string animNameStart;
  bool isAttackingSpecial = false;

  Hero05Range* hero() const;
  int AtkCountForSpecial() const;
  bool CanTriggerAttackSpecial() const;
  // Rockets per volley.
  int AtkCountSpecial() const;
  bool CanAttackSpecial() const;
  // Charge per landed rocket.
  int stepAttack() const { return WholeStat(CharacterStatType::Accumulate) + 1; }
  // Rockets per normal attack.
  int AttackCount() const { return WholeStat(CharacterStatType::FireBonusProjectile) + 1; }
  bool CanExitAttack() const { return _countAttack >= AttackCount(); }

  void OnCreate(BaseCharacter* character, CharacterAnimController* controller,
                eng::SkeletonAnimation* animation) override;
  void OnEnterState() override;
  void RunState() override;
  void OnExitState() override;
  void MakeDamage() override;
  void PlayAnimationOnce(const std::string& name, std::function<void()> onComplete);
  void OnNormalAttack();
  void OnFullAttackReady();
  void AddDotNormal();
  void ResetDotNormal();
  void ResetDotSpecial();
  void RemoveDotSpecial();

  std::vector<std::string> AnimationNames() const override;
  std::vector<std::string> Problems() const override;
  static void Reflect(eng::TypeBuilder<Hero05AttackState>& t);

 protected:
  void OnAnimationEvent(std::string_view eventName) override;
  void OnAnimationComplete() override;

 private:
  // One rocket from the projectile point: `landed` runs when it has finished and says whether
  // that ends the action.
  void FireRocket(const eng::AssetRef<eng::Prefab>& bullet, AudioType launch, AudioType explosion,
                  std::function<bool(Hero05AttackState&)> landed);
  // What the next completion of the playing animation leads to.
  std::function<void()> _onOnceDone;
  bool _inLoop = false;
  bool _leaving = false;
};

}  // namespace ropefall
