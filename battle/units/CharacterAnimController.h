#pragma once
// The host of a unit's behaviour states: finds a state by its StateID and enters it. Entering a
// state calls no exit on the previous one (delayed calls it started still run), and the exit
// callback is stored only after the state was entered, so a state that finishes inside its own
// entry never sees the callback given with it. A state the unit lacks is not entered and its
// callback is dropped; ForceExitState of a missing state calls back at once.

#include <functional>
#include <vector>

#include "battle/units/UnitTypes.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class SkeletonAnimation;
}

namespace ropefall {

class BaseCharacter;
class BaseState;

class CharacterAnimController : public eng::Behaviour {
 public:
  // The unit's states; collected from its object when the template lists none.
  std::vector<eng::Ref<BaseState>> heroStates;

  BaseState* CurrentState() const;
  BaseCharacter* MyCharacter() const;
  // Idle when no state was entered yet.
  StateID CurrentStateID() const;

  // Binds every state to the unit, then enters Idle.
  void OnCreate(BaseCharacter* character, eng::SkeletonAnimation* animator);
  void ForceSetState(StateID stateId, std::function<void()> callBackExit);
  void SetState(BaseState* state, std::function<void()> callBackExit);
  void ForceExitState(StateID stateId, std::function<void()> onComplete);
  // The first state with that id, or null.
  BaseState* FindState(StateID stateId) const;
  // Fills heroStates with the state components of the object.
  void GetState();

  void Awake() override;

  static void Reflect(eng::TypeBuilder<CharacterAnimController>& t);

 private:
  eng::Ref<BaseState> _currentState;
  eng::Ref<BaseCharacter> _character;
};

}  // namespace ropefall
