#pragma once
// Owns every running routine and resumes them at their points of the frame.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace eng {

class Time;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  // `owner` null: owner-free. Runs the first step before returning. An invalid routine gives a
  // null handle.
  RoutineHandle Start(Routine routine, Behaviour* owner);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const { return _byId.size(); }

  // The routine whose step is running now (innermost), or a null handle.
  RoutineHandle Current() const;
  Behaviour* CurrentOwner() const;

  // Frame points.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();
  void StopAll();

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle coroutine;
    bool hasOwner = false;
    Ref<Behaviour> owner;
    bool running = false;
    bool stopped = false;
    bool done = false;
  };
  enum class Pass { Fixed, Frame, EndOfFrame };

  bool Ready(Entry& entry, Pass pass, const Time& time);
  void Resume(Entry& entry);
  void Retire(Entry& entry);
  void RunPass(Pass pass);
  void Compact();

  std::vector<std::unique_ptr<Entry>> _entries;  // start order
  std::unordered_map<uint64_t, Entry*> _byId;
  std::vector<Entry*> _stack;  // routines whose steps are on the call stack
  uint64_t _nextId = 1;
  size_t _retired = 0;
  int _passDepth = 0;
};

}  // namespace eng
