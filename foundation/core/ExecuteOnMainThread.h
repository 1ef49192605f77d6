#pragma once
// Runs callbacks handed over from other threads on the main thread. Any thread may enqueue:
//
//   ExecuteOnMainThread::RunOnMainThread().Enqueue([] { ... });
//
// While an ExecuteOnMainThread component is active in a scene, the queue is drained once per
// frame, after the routines resumed: callbacks run in the order they were queued, and callbacks
// queued meanwhile (by another thread or by a running callback) run in the same drain. A null
// callback is skipped. A callback that throws ends that frame's drain (the error is logged); the
// callbacks behind it stay queued for the next frame.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace ropefall {

// The thread-safe first-in-first-out queue behind RunOnMainThread.
class MainThreadQueue {
 public:
  void Enqueue(std::function<void()> callback);
  // Takes the front callback; false when the queue is empty.
  bool TryDequeue(std::function<void()>& out);
  size_t Count() const;
  bool IsEmpty() const { return Count() == 0; }
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::deque<std::function<void()>> _callbacks;
};

class ExecuteOnMainThread : public eng::Behaviour {
 public:
  ExecuteOnMainThread() = default;
  ExecuteOnMainThread(const ExecuteOnMainThread& other) : eng::Behaviour(other) {}
  ~ExecuteOnMainThread() override;

  // Created on first use, for the whole process.
  static MainThreadQueue& RunOnMainThread();

  // One drain, as the active component runs it every frame. Main thread only.
  static void Drain();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<ExecuteOnMainThread>& t);

 private:
  uint64_t _hook = 0;
};

}  // namespace ropefall
