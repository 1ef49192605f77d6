/*
 * Builds the subsystems, drives them through one frame in Step, and tears them down. Behaviours
 * add themselves to a slot list, and each pass walks that list and picks those that are started,
 * active and enabled. Hooks run between the passes by phase. Destruction is put off to the end of
 * the frame, when the destroy queue is drained around the scene change and the slot list is
 * compacted.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/detail/ObjectOps.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
constexpr float kFixedEpsilon = 1e-6f;
constexpr int kMaxTeardownRounds = 64;
}  // namespace

Engine::Engine(const EngineConfig& config) : _config(config), _previous(g_current) {
  // Set before the subsystems are built, so code that runs during their construction can already
  // find this engine. The destructor puts the previous one back.
  g_current = this;
  _platform = std::make_unique<Platform>();
  if (config.seeded) _platform->SeedRandom(config.seed);
  // The clock lambda keeps this raw pointer. That holds because the destructor resets _time before
  // _platform.
  Platform* platform = _platform.get();
  _time = std::make_unique<Time>([platform] { return platform->Clock().MonotonicSeconds(); });
  _store = std::make_unique<MemoryPreferenceStore>();
  _input = std::make_unique<Input>();
  _routines = std::make_unique<RoutineScheduler>();
  _tweens = std::make_unique<TweenManager>();
  _render = std::make_unique<RenderSystem>(_config);
  // Last, so the objects go first at shutdown, while everything they reach is still there.
  _scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // OnDestroy, and the destructors of what routines and tweens hold, may spawn objects and start
  // routines and tweens: tear down again until a round leaves nothing behind.
  for (int round = 1;; ++round) {
    _scenes->UnloadAll();
    detail::DrainDestroyQueue();
    _routines->StopAll();
    _tweens->Clear();
    const bool settled = _scenes->Empty() && detail::DestroyQueueEmpty() &&
                         _routines->RunningCount() == 0 && _tweens->ActiveCount() == 0;
    if (settled) break;
    if (round == kMaxTeardownRounds) {
      Log::Error(
          "Engine",
          "shutdown: callbacks keep spawning objects, routines or tweens; the rest is dropped");
      break;
    }
  }
  // Comes after the teardown rounds, so preferences written by OnDestroy callbacks are in the
  // store by then.
  _store->Checkpoint();
  // Subsystems go in reverse order of their creation; behaviours are gone by now.
  _scenes.reset();
  _render.reset();
  _tweens.reset();
  _routines.reset();
  _input.reset();
  _store.reset();
  _time.reset();
  _platform.reset();
  g_current = _previous;
}

Engine& Engine::Get() {
  if (!g_current) {
    std::fputs("fatal: no engine is running (create an eng::Engine first)\n", stderr);
    std::abort();
  }
  return *g_current;
}

Engine* Engine::Current() { return g_current; }

void Engine::SetStore(std::unique_ptr<PreferenceStore> store) {
  // A null store is ignored, because Store() dereferences the pointer without a check.
  if (store) _store = std::move(store);
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  HookId id = _nextHookId++;
  // An empty function still uses up an id but stores nothing, so removing that id later does
  // nothing.
  if (hook) _hooks.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(hook))});
  return id;
}

void Engine::RemoveHook(HookId id) {
  for (auto& h : _hooks)
    if (h.id == id) h.fn = nullptr;  // removed safely even while hooks are running
}

void Engine::RunHooks(FramePhase phase) {
  // The count is taken up front, so a hook added by a running hook waits for the next run of its
  // phase. Indexing is needed because AddHook may reallocate the vector.
  const size_t count = _hooks.size();
  for (size_t i = 0; i < count; ++i) {
    if (_hooks[i].phase != phase || !_hooks[i].fn) continue;
    auto fn = _hooks[i].fn;  // keeps the hook alive while it runs, even if it removes itself
    (*fn)();
  }
  std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
}

void Engine::RegisterBehaviour(Behaviour* b) { _behaviours.Add(b); }

void Engine::UnregisterBehaviour(Behaviour* b) { _behaviours.Remove(b); }

template <class Fn>
void Engine::ForEachBehaviour(Fn&& fn) {
  // Behaviours created during the pass are not visited; freed ones read as null.
  const size_t count = _behaviours.Slots();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _behaviours.At(i);
    if (b && b->IsAlive()) fn(b);
  }
}

void Engine::FixedSteps() {
  // Unspent time carries over: with 0.02 s steps and an empty accumulator, a 0.05 s frame runs two
  // steps and leaves about 0.01 s for the next frame.
  _time->fixedAccumulator += _time->deltaTime;
  int steps = 0;
  // The epsilon lets a step run when rounding leaves the sum a hair under a full step. The
  // subtraction can then end slightly below zero, which the last line of this method clamps.
  while (_time->fixedAccumulator + kFixedEpsilon >= Time::kFixedDeltaTime &&
         steps < Time::kMaxFixedStepsPerFrame) {
    _time->fixedAccumulator -= Time::kFixedDeltaTime;
    ++_time->fixedStepCount;
    ++steps;
    _time->SetInFixedStep(true);
    ForEachBehaviour([](Behaviour* b) {
      if (b->_started && b->IsActiveAndEnabled()) b->FixedUpdate();
    });
    RunHooks(FramePhase::PhysicsStep);
    _routines->ResumeFixedStep();
    _time->SetInFixedStep(false);
  }
  // A long frame drops the steps it could not afford instead of spiralling.
  if (_time->fixedAccumulator > Time::kFixedDeltaTime)
    _time->fixedAccumulator = Time::kFixedDeltaTime;
  if (_time->fixedAccumulator < 0) _time->fixedAccumulator = 0;
}

void Engine::StartAndUpdate() {
  // Start runs for everything enabled since the last frame, including what those Starts create.
  for (size_t i = 0; i < _behaviours.Slots(); ++i) {
    Behaviour* b = _behaviours.At(i);
    if (b && !b->_started && b->_awoken && b->IsActiveAndEnabled()) {
      b->_started = true;
      b->Start();
    }
  }
  // A behaviour created during this pass has no Start yet, so its first Update comes in a later
  // frame, after its Start. FixedUpdate waits for Start as well.
  ForEachBehaviour([](Behaviour* b) {
    if (b->_started && b->IsActiveAndEnabled()) b->Update();
  });
}

void Engine::LateUpdate() {
  ForEachBehaviour([](Behaviour* b) {
    if (b->_started && b->IsActiveAndEnabled()) b->LateUpdate();
  });
}

void Engine::Step(float unscaledDt) {
  _inFrame = true;
  _time->BeginFrame(unscaledDt);
  _input->BeginFrame();
  _platform->Events().Pump(*this, *_input);
  RunHooks(FramePhase::Input);

  FixedSteps();
  StartAndUpdate();

  _routines->ResumeFrame();
  RunHooks(FramePhase::AfterUpdate);

  _tweens->Update(_time->deltaTime, _time->unscaledDeltaTime);
  RunHooks(FramePhase::Animation);

  LateUpdate();
  RunHooks(FramePhase::BeforeRender);
  _render->Render();

  _inEndOfFrame = true;
  _routines->ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  _inEndOfFrame = false;

  _scenes->AdvanceAsync();
  // Frees what the frame destroyed before a pending scene change is applied. The second drain
  // frees what that change queued, and only then are the emptied slots compacted.
  detail::DrainDestroyQueue();
  _scenes->ApplyPending();
  detail::DrainDestroyQueue();
  _behaviours.Compact();
  _inFrame = false;
}

void Engine::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  if (paused) _store->Checkpoint();
  ForEachBehaviour([paused](Behaviour* b) {
    // The enabled flag is not asked, so a disabled behaviour that has awoken on an active object
    // hears of the pause too.
    if (b->_awoken && b->GetGameObject()->ActiveInHierarchy()) b->OnApplicationPause(paused);
  });
}

void Engine::Quit() {
  _quitRequested = true;
  if (_quitSent) return;
  // Set before the callbacks, so an OnApplicationQuit that calls Quit again returns at once
  // instead of sending it twice.
  _quitSent = true;
  ForEachBehaviour([](Behaviour* b) {
    if (b->_awoken && b->GetGameObject()->ActiveInHierarchy()) b->OnApplicationQuit();
  });
  _store->Checkpoint();
}

}  // namespace eng
