#pragma once
// Hero 4 breathes flames from its place (Hero04AttackState); it adds nothing to a ranged hero.

#include "battle/heroes/BaseHeroCharacter.h"

namespace ropefall {

class Hero04Range : public BaseHeroRange {
 public:
  static void Reflect(eng::TypeBuilder<Hero04Range>& t);
};

}  // namespace ropefall
