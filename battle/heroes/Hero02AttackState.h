#pragma once
// Hero 2's strikes at one stop of his action: one strike (damagePercent of his attack, at the
// "Attack" event of the next strike animation in turn, at the battle speed without the 1.2
// factor), or at the action's first stop the rolled "Triple Attack" (three strikes) and
// "Double Attack" (two), both in a row when both were rolled. 0.05 s between strikes, 0.1 s
// before the stop ends and the hero dashes on or walks home. A dead target ends the stop
// without a strike.

#include <string>
#include <vector>

#include "battle/heroes/HeroAttackState.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class TrailRenderer;
}

namespace ropefall {

class Hero02AttackState : public BaseHeroAttackState {
 public:
  static constexpr float kBetweenStrikes = 0.05f;
  static constexpr float kStopEnd = 0.1f;

  std::vector<std::string> aniAttacks;
  std::vector<AudioType> audioAttacks;
  eng::Ref<eng::TrailRenderer> trailWeapon;
  float damagePercent = 0.6f;
  int _attackCount = 0;       // strikes planned at this stop
  int _countAttack = 0;       // strikes made at this stop
  int _countIndexAttack = 0;  // strikes since enabled: picks animation and sound
  bool isDoubleAttack = false;
  bool isTripleAttack = false;

  const std::string& CurrentAniAttack() const;
  AudioType CurrentAudioAttack() const;
  bool CanExitAttack() const { return _countAttack >= _attackCount; }

  void OnEnable() override;
  void OnEnterState() override;
  void RunState() override;
  void OnExitState() override;
  void MakeDamage() override;
  void OnEnterAttackCount();
  // Takes a rolled double or triple strike that is still due; false when none is.
  bool CanContinueAttack();
  void SetAttackCount(int count, const std::string& text);

  std::vector<std::string> AnimationNames() const override;
  static void Reflect(eng::TypeBuilder<Hero02AttackState>& t);

 protected:
  void OnAnimationEvent(std::string_view eventName) override;
  void OnAnimationComplete() override;

 private:
  // `next` on this state `delay` seconds from now, unless the battle or the state moved on.
  void After(float delay, void (Hero02AttackState::*next)());
  void Leave() { OnExitState(); }
};

}  // namespace ropefall
