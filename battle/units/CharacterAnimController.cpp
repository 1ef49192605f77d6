/*
 * Looks states up by id in heroStates and enters or exits them, holding both the states and the
 * character through references that are checked for null on use. OnCreate has to come before the
 * other entries, since it hands each state the character, this controller and the animator.
 */
#include "battle/units/CharacterAnimController.h"

#include "battle/units/BaseCharacter.h"
#include "battle/units/BaseState.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace ropefall {

BaseState* CharacterAnimController::CurrentState() const { return _currentState.Get(); }
BaseCharacter* CharacterAnimController::MyCharacter() const { return _character.Get(); }

StateID CharacterAnimController::CurrentStateID() const {
  BaseState* state = _currentState.Get();
  return state ? state->stateId : StateID::Idle;
}

void CharacterAnimController::Awake() {
  // A list set in the template is kept with its order, which decides the match when two states
  // share an id.
  if (heroStates.empty()) GetState();
}

void CharacterAnimController::GetState() {
  // Emptied first so that a repeated call does not list a state twice.
  heroStates.clear();
  if (eng::GameObject* go = GetGameObject())
    for (BaseState* state : go->GetComponents<BaseState>()) heroStates.emplace_back(state);
}

void CharacterAnimController::OnCreate(BaseCharacter* character, eng::SkeletonAnimation* animator) {
  _character = character;
  _currentState.Reset();
  for (const eng::Ref<BaseState>& state : heroStates)
    if (BaseState* s = state.Get()) s->OnCreate(character, this, animator);
  ForceSetState(StateID::Idle, nullptr);
}

BaseState* CharacterAnimController::FindState(StateID stateId) const {
  for (const eng::Ref<BaseState>& state : heroStates)
    if (BaseState* s = state.Get(); s && s->stateId == stateId) return s;
  return nullptr;
}

void CharacterAnimController::ForceSetState(StateID stateId, std::function<void()> callBackExit) {
  if (BaseState* state = FindState(stateId)) SetState(state, std::move(callBackExit));
}

void CharacterAnimController::SetState(BaseState* state, std::function<void()> callBackExit) {
  if (!state) return;
  // Set before the entry, so a state that switches to another from inside OnEnterState leaves the
  // newer one as current.
  _currentState = state;
  // The entry may destroy the state; this reference then reads null and the callback is not
  // written into a dead object.
  eng::Ref<BaseState> entered(state);
  state->OnEnterState();
  if (BaseState* still = entered.Get()) still->CallbackExitState = std::move(callBackExit);
}

void CharacterAnimController::ForceExitState(StateID stateId, std::function<void()> onComplete) {
  // The exit goes to the state found by id, even if it is not the current one.
  if (BaseState* state = FindState(stateId))
    state->ForceExitState(std::move(onComplete));
  else if (onComplete)
    onComplete();
}

void CharacterAnimController::Reflect(eng::TypeBuilder<CharacterAnimController>& t) {
  t.Field("heroStates", &CharacterAnimController::heroStates);
}

ENG_REGISTER_TYPE(CharacterAnimController);

}  // namespace ropefall
