/*
 * Callbacks from other threads land in a mutex-guarded queue, and a hook run after each frame's
 * update pops them one by one. The lock covers only the queue operation, not the callback's run,
 * so a running callback can enqueue more without deadlocking. Callbacks queued while no hook is
 * set simply wait.
 */
#include "foundation/core/ExecuteOnMainThread.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

void MainThreadQueue::Enqueue(std::function<void()> callback) {
  std::lock_guard lock(_mutex);
  _callbacks.push_back(std::move(callback));
}

bool MainThreadQueue::TryDequeue(std::function<void()>& out) {
  std::lock_guard lock(_mutex);
  if (_callbacks.empty()) return false;
  out = std::move(_callbacks.front());
  _callbacks.pop_front();
  return true;
}

size_t MainThreadQueue::Count() const {
  std::lock_guard lock(_mutex);
  return _callbacks.size();
}

void MainThreadQueue::Clear() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(_mutex);
    dropped.swap(_callbacks);
  }
  // `dropped` goes here, outside the lock: a callback's captures may enqueue as they die.
}

MainThreadQueue& ExecuteOnMainThread::RunOnMainThread() {
  // Never destroyed: a worker may still enqueue while the process exits.
  static MainThreadQueue* queue = [] {
    auto* q = new MainThreadQueue;
    StaticRegistry::Register("ExecuteOnMainThread.RunOnMainThread", [q] { q->Clear(); });
    return q;
  }();
  return *queue;
}

void ExecuteOnMainThread::Drain() {
  MainThreadQueue& queue = RunOnMainThread();
  std::function<void()> callback;
  while (queue.TryDequeue(callback)) {
    if (!callback) continue;
    // The callback has already left the queue, so one that throws is not tried again next frame.
    if (!eng::Guarded("ExecuteOnMainThread", "a queued callback", callback)) return;
    callback = nullptr;  // its captures go before the next one runs
  }
}

ExecuteOnMainThread::~ExecuteOnMainThread() = default;

void ExecuteOnMainThread::OnEnable() {
  // Zero means no hook is set; the test keeps a repeated enable from adding a second drain per
  // frame.
  if (_hook == 0) _hook = eng::Engine::Get().AddHook(eng::FramePhase::AfterUpdate, [] { Drain(); });
}

void ExecuteOnMainThread::OnDisable() {
  if (_hook == 0) return;
  // During teardown the engine may already be gone; then there is no hook left to remove.
  if (eng::Engine* engine = eng::Engine::Current()) engine->RemoveHook(_hook);
  _hook = 0;
}

void ExecuteOnMainThread::Reflect(eng::TypeBuilder<ExecuteOnMainThread>&) {}

ENG_REGISTER_TYPE(ExecuteOnMainThread);

}  // namespace ropefall
