#pragma once
// The engine context: owns every engine subsystem and runs one frame in the fixed order the
// game relies on. Exactly one Engine is current at a time; static front ends (Time, Input,
// SceneManager, ...) reach their subsystem through Engine::Get().

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/detail/SlotList.h"

namespace eng {

class Time;
class SceneManager;
class RoutineScheduler;
class TweenManager;
class Input;
class Platform;
class PreferenceStore;
class RenderSystem;
class Behaviour;

// Points of the frame at which subsystems that are not part of the core (physics, ropes,
// animation, the main-thread queue, audio) hook in. The order of one frame is:
//   Input -> FixedStep (FixedUpdate, then PhysicsStep hooks, then fixed-step routines)
//   -> Start/Update -> Routines -> Tweens -> Animation -> LateUpdate -> Render
//   -> end-of-frame routines -> deferred destruction.
enum class FramePhase {
  Input,         // after platform events and input were read
  PhysicsStep,   // inside each fixed step, after FixedUpdate (ropes, physics, contacts)
  AfterUpdate,   // after routines resumed: the main-thread queue drains here
  Animation,     // after tweens
  BeforeRender,  // after LateUpdate
  EndOfFrame,    // after end-of-frame routines, before deferred destruction
};

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 0;
  bool seeded = false;
  int windowWidth = 540;
  int windowHeight = 960;
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  // Shutdown destroys every scene first (OnDisable/OnDestroy run with every subsystem still
  // there), then stops the routines and drops the tweens, without callbacks; whatever those
  // spawn meanwhile goes the same way. The subsystems then go in reverse order of creation.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; aborts with a clear message when none exists (a programming error).
  static Engine& Get();
  static Engine* Current();

  // Runs one frame that advanced `unscaledDt` seconds of real time.
  void Step(float unscaledDt);

  Time& GetTime() { return *_time; }
  SceneManager& Scenes() { return *_scenes; }
  RoutineScheduler& GetRoutines() { return *_routines; }
  TweenManager& GetTweens() { return *_tweens; }
  Input& GetInput() { return *_input; }
  Platform& GetPlatform() { return *_platform; }
  RenderSystem& Render() { return *_render; }

  // The preference store. Replaceable (tests install an in-memory one); the engine owns it.
  PreferenceStore& Store() { return *_store; }
  void SetStore(std::unique_ptr<PreferenceStore> store);

  using HookId = uint64_t;
  // The hook is owned by the engine until RemoveHook; it must not outlive what it captures.
  HookId AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  // Application life: pause/resume reaches every behaviour's OnApplicationPause; quit runs
  // OnApplicationQuit once and makes QuitRequested() true so the run loop can stop.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }
  void Quit();
  bool QuitRequested() const { return _quitRequested; }

  const EngineConfig& Config() const { return _config; }
  bool InFrame() const { return _inFrame; }
  bool InEndOfFrame() const { return _inEndOfFrame; }
  size_t BehaviourCount() const { return _behaviours.Count(); }

 private:
  friend class Behaviour;
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  template <class Fn>
  void ForEachBehaviour(Fn&& fn);

  void RunHooks(FramePhase phase);
  void FixedSteps();
  void StartAndUpdate();
  void LateUpdate();

  EngineConfig _config;
  std::unique_ptr<Time> _time;
  std::unique_ptr<Platform> _platform;
  std::unique_ptr<PreferenceStore> _store;
  std::unique_ptr<Input> _input;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<TweenManager> _tweens;
  std::unique_ptr<RenderSystem> _render;
  std::unique_ptr<SceneManager> _scenes;

  struct Hook {
    HookId id;
    FramePhase phase;
    std::shared_ptr<std::function<void()>> fn;  // shared so a running hook can remove itself
  };
  std::vector<Hook> _hooks;
  HookId _nextHookId = 1;
  bool _paused = false;
  bool _quitRequested = false;
  bool _quitSent = false;
  bool _inFrame = false;
  bool _inEndOfFrame = false;
  // Every live behaviour in creation order; freed slots are null until the frame's end.
  detail::SlotList<Behaviour, &Behaviour::_registryIndex> _behaviours;
  Engine* _previous = nullptr;
};

}  // namespace eng
