#pragma once
// A component with an enabled flag and the lifecycle callbacks the engine calls:
//   Awake       once, when its object is first active (at creation if it is active)
//   OnEnable    inside SetActive / SetEnabled, before they return, whenever it becomes
//               active and enabled
//   Start       once, before its first Update
//   FixedUpdate every fixed step (0.02 s) ; Update, LateUpdate every frame
//   OnDisable   inside SetActive / SetEnabled, and before OnDestroy
//   OnDestroy   at the end of the frame in which it (or its object) was destroyed
//   OnApplicationPause(bool), OnApplicationQuit
// Routines started on a behaviour stop when its object is deactivated or destroyed.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"

namespace eng {

class Routine;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  // Runs the routine's first step now; it then resumes once per frame after each wait.
  // On an inactive object nothing starts (a warning is logged) and a null handle is returned.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  // The engine's own note that the behaviour became active and enabled (just before OnEnable)
  // or stopped being so (just before OnDisable). For engine parts that keep lists of live
  // components (the render system's renderers); game code uses OnEnable and OnDisable.
  virtual void LiveChanged(bool live) { (void)live; }

  Behaviour();
  Behaviour(const Behaviour& other);

 private:
  friend class GameObject;
  friend class Engine;
  friend struct ObjectOps;
  void SetEnableCalled(bool called);

  bool _enabled = true;
  // Lifecycle bookkeeping; never copied to a clone.
  bool _awoken = false;
  bool _enableCalled = false;  // OnEnable ran without a matching OnDisable yet
  bool _started = false;
  bool _destroyCalled = false;
  size_t _registryIndex = SIZE_MAX;
};

}  // namespace eng
