#pragma once
// Hero 5's death. With a death effect it is the ordinary vanishing death. Otherwise the death
// animation plays once; at its end the completion reports go out and the hero returns to the
// pool, and then either the fight hears of the death (OnCharacterDie) or, with ExtraRevive
// points left, the hero rises again (OnReviveHero(false, 1)) and one point is spent.

#include "battle/units/BaseDieState.h"

namespace ropefall {

class Hero05DieState : public BaseDieState {
 public:
  int ExtraRevive() const;
  bool CanExtraRevive() const { return ExtraRevive() > 0; }

  void RunState() override;

  static void Reflect(eng::TypeBuilder<Hero05DieState>& t);

 protected:
  void OnAnimationComplete() override;
};

}  // namespace ropefall
