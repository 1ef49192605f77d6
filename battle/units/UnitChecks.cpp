/*
 * Walks a unit template and gathers its faults as text lines instead of stopping at the first. The
 * unit's own fields come first, then the presence of each needed state, then each state's fields
 * and animations. A missing controller ends the walk early, while a missing skeleton only skips
 * the animation checks. The same function runs for each prefab through the check registered at the
 * end.
 */
#include "battle/units/UnitChecks.h"

#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/units/BaseAttackState.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BaseState.h"
#include "battle/units/CharacterAnimController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace ropefall {

namespace {

// States asked of every unit; a unit adds its own through RequiredStates.
constexpr StateID kRequiredStates[] = {StateID::Idle, StateID::Move,       StateID::Attack,
                                       StateID::Hit,  StateID::HitSideVfx, StateID::Die};

// Builds the path upwards from the component, leaving out the root's name: a component on Arm
// under Body gives "Body/Arm:Type", and one on the root itself gives the root's name and the type.
std::string NodeOf(const eng::Component& component, const eng::GameObject& root) {
  std::string path;
  for (const eng::Transform* t = component.GetTransform(); t; t = t->Parent()) {
    if (t == root.GetTransform()) break;
    path = path.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + path;
  }
  return (path.empty() ? root.Name() : path) + ":" + eng::TypeNameOf(component);
}

std::vector<BaseState*> StatesOf(const CharacterAnimController& controller) {
  std::vector<BaseState*> states;
  for (const eng::Ref<BaseState>& state : controller.heroStates)
    if (BaseState* s = state.Get()) states.push_back(s);
  // With no usable entry in the list, the states are read from the controller's object, as
  // GetState does at run time.
  if (states.empty()) states = controller.GetGameObject()->GetComponents<BaseState>();
  return states;
}

const char* StateName(StateID id) {
  switch (id) {
    case StateID::Idle:
      return "Idle";
    case StateID::Attack:
      return "Attack";
    case StateID::Hit:
      return "Hit";
    case StateID::Move:
      return "Move";
    case StateID::Die:
      return "Die";
    case StateID::Block:
      return "Block";
    case StateID::Counter:
      return "Counter";
    case StateID::HitSideVfx:
      return "HitSideVfx";
    case StateID::Evolve:
      return "Evolve";
    case StateID::Summon:
      return "Summon";
  }
  // Reached only by a number outside the enum; the problem line still gets printed.
  return "?";
}

}  // namespace

std::vector<std::string> CheckUnitTemplate(const eng::GameObject& root) {
  std::vector<std::string> problems;
  const BaseCharacter* unit = root.GetComponent<BaseCharacter>();
  // A tree without a unit is not an error here, since the registered check sees other prefabs too.
  if (!unit) return problems;
  const std::string unitNode = NodeOf(*unit, root);
  if (dynamic_cast<const BaseHeroRange*>(unit) &&
      unit->characterAttackType != CharacterAttackType::Range)
    problems.push_back(unitNode + ".characterAttackType: a ranged hero attacks at Range");

  const eng::SkeletonAnimation* body = unit->skeletonAnimation.Get();
  const eng::SkeletonData* skeleton = body ? body->GetSkeletonData() : nullptr;
  if (!skeleton) problems.push_back(unitNode + ".skeletonAnimation: a unit needs a skeleton");

  const CharacterAnimController* controller = unit->characterAnimController.Get();
  if (!controller) {
    problems.push_back(unitNode + ".characterAnimController: a unit needs its states' controller");
    return problems;
  }
  const std::vector<BaseState*> states = StatesOf(*controller);
  std::vector<StateID> needed(std::begin(kRequiredStates), std::end(kRequiredStates));
  for (StateID own : unit->RequiredStates()) needed.push_back(own);
  // A missing state that is listed twice is reported twice.
  for (StateID required : needed) {
    bool found = false;
    for (const BaseState* state : states) found = found || state->stateId == required;
    if (!found)
      problems.push_back(NodeOf(*controller, root) + ".heroStates: no " + StateName(required) +
                         " state");
  }
  for (const BaseState* state : states) {
    const std::string node = NodeOf(*state, root);
    for (const std::string& line : state->Problems()) problems.push_back(node + "." + line);
    // The state's own problems are already noted; the lack of a skeleton was reported once above,
    // so it is not repeated for each animation.
    if (!skeleton) continue;
    for (const std::string& animation : state->AnimationNames())
      if (!skeleton->FindAnimation(animation))
        problems.push_back(node + ".animName: the skeleton has no animation \"" + animation + "\"");
    const bool strikes = state->stateId == StateID::Attack || state->stateId == StateID::Counter;
    // The event is looked for in animName alone, not in the state's other animations. The first
    // lookup guards the second, which would otherwise dereference null for an animation the
    // skeleton lacks.
    if (strikes && skeleton->FindAnimation(state->animName) &&
        !skeleton->FindAnimation(state->animName)->HasEvent(BaseAttackState::ATTACK_EVENT))
      problems.push_back(node + ".animName: \"" + state->animName + "\" has no \"" +
                         BaseAttackState::ATTACK_EVENT + "\" event");
  }
  return problems;
}

namespace {
// The constant exists for its initialiser, which registers the check during static initialisation,
// without a call from elsewhere.
const bool kRegistered = [] {
  eng::AddPrefabCheck([](const eng::GameObject& root, std::vector<std::string>& problems) {
    for (std::string& line : CheckUnitTemplate(root)) problems.push_back(std::move(line));
  });
  return true;
}();
}  // namespace

}  // namespace ropefall
