/*
 * Gives components an enabled flag and tracks in _enableCalled whether an OnEnable still waits for
 * its OnDisable. Construction registers the behaviour with the current engine, whose frame passes
 * then find it; destruction stops its routines and unregisters it. Routine calls go to the
 * scheduler with this behaviour as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/ObjectOps.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

Behaviour::Behaviour() {
  _isBehaviour = true;
  if (auto* engine = Engine::Current()) engine->RegisterBehaviour(this);
}

// A clone keeps the enabled flag and nothing of the lifecycle.
Behaviour::Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {
  _isBehaviour = true;
  if (auto* engine = Engine::Current()) engine->RegisterBehaviour(this);
}

Behaviour::~Behaviour() {
  if (auto* engine = Engine::Current()) {
    engine->GetRoutines().StopAllOwnedBy(this);
    engine->UnregisterBehaviour(this);
  }
}

bool Behaviour::IsActiveAndEnabled() const {
  return _enabled && IsAlive() && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  if (!GetGameObject() || !IsAlive()) return;
  if (value) {
    ObjectOps::AwakeAndEnable(this);  // waits for its object's activation walk, if one is under way
  } else if (_enableCalled) {
    // The flag drops before the callback, so an OnDisable that calls SetEnabled(true) gets a fresh
    // OnEnable instead of being taken for still enabled.
    SetEnableCalled(false);
    OnDisable();
  }
}

void Behaviour::SetEnableCalled(bool called) {
  _enableCalled = called;
  LiveChanged(called);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return Engine::Get().GetRoutines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().GetRoutines().Stop(handle); }

void Behaviour::StopAllRoutines() { Engine::Get().GetRoutines().StopAllOwnedBy(this); }

}  // namespace eng
