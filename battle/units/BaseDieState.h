#pragma once
// Die: the unit's end. With a death effect the unit vanishes at once: the effect is placed, the
// completion reports are sent, the unit goes back to the pool and OnCharacterDie follows. Without
// one the death animation plays at speed 1; an enemy's OnCharacterDie comes at its start, a
// hero's after the animation's length; at its end the reports are sent and the unit returns to
// the pool. The reports are OnCharacterCanAddTurn, then OnCharacterAttackAfterKill with the unit.

#include "battle/units/BaseState.h"
#include "engine/content/AssetRef.h"

namespace eng {
class Prefab;
}

namespace ropefall {

class BaseDieState : public BaseState {
 public:
  eng::AssetRef<eng::Prefab> vfxDie;  // may be empty

  BaseDieState() { stateId = StateID::Die; }
  void RunState() override;
  // The two completion reports.
  void DispatchCharacterSignals();

  static void Reflect(eng::TypeBuilder<BaseDieState>& t);

 protected:
  void OnAnimationComplete() override;
};

}  // namespace ropefall
