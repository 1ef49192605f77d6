#pragma once
// What the hero tests stand on: the battle fixture with heroes made from their own templates,
// enemies that act on a script, and one hero action run as the turn loop runs it (every hero's
// target refreshed, then TurnAttack) until the action reports its end.

#include <string>
#include <vector>

#include "battle/effects/BaseStatusEffect.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/TurnLoop.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"

namespace test {

class HeroFixture {
 public:
  HeroFixture();

  // A unit of the template under prefabs/battle/units/, on the player's list when it is a hero.
  template <class T>
  T* Spawn(const std::string& unit, StatValues stats, eng::Vec3 at = {-1.7f, 1.4f, 0}) {
    return dynamic_cast<T*>(f.SpawnUnit("prefabs/battle/units/" + unit, stats, at));
  }
  // An enemy with plenty of health and no defence unless told otherwise.
  TestEnemy* Enemy(eng::Vec3 at, float hp = 10000) {
    return f.AddEnemy({{ropefall::CharacterStatType::Hp, hp}}, at);
  }
  // One action of `hero`; false when it did not report its end within `seconds`.
  bool Act(ropefall::BaseCharacter* hero, double seconds = 10);
  // Steps whole frames for `seconds` of game time.
  void Wait(double seconds) { f.h.StepSeconds(seconds); }
  static float Hp(const ropefall::BaseCharacter* unit);
  static float Lost(const ropefall::BaseCharacter* unit, float from = 10000) {
    return from - Hp(unit);
  }

  BattleFixture f;
  Heard<> attacked{ropefall::GameSignal::Battle().OnCharacterAttacked};
};

}  // namespace test
