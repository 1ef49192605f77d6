/*
 * Keeps started routines in start order and resumes those whose wait is over. Start runs the first
 * step at once; later steps come from RunPass, which asks Ready and then calls Resume. Endings go
 * through Retire, which destroys the coroutine frame but leaves its entry in the list, marked
 * done, until Compact removes it. Steps can start or stop other routines, so loops go by index and
 * a routine inside its own step is only flagged.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WaitTime.h"

namespace eng {
namespace {
// Process-wide, so a handle from an earlier engine never names a routine of a later one.
std::atomic<uint64_t> g_nextRoutineId{1};
}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  Routine::Handle coroutine = routine.Release();
  if (!coroutine) return {};
  if (owner) {
    GameObject* go = owner->GetGameObject();
    if (!owner->IsAlive() || !go || !go->ActiveInHierarchy()) {
      Log::Warning("Routine", "not started: the object '" + (go ? go->Name() : std::string("?")) +
                                  "' is inactive");
      // Release has already taken the coroutine out of the Routine, so nothing else would destroy
      // it.
      coroutine.destroy();
      return {};
    }
  }
  // Entries live on the heap because a step may start more routines: _entries can then reallocate
  // while Resume, _byId and _stack still refer to this entry.
  auto entry = std::make_unique<Entry>();
  entry->id = g_nextRoutineId++;
  entry->coroutine = coroutine;
  // Kept apart from the Ref, which reads as null once the owner is destroyed; the routine would
  // then look owner-free and run on.
  entry->hasOwner = owner != nullptr;
  entry->owner = owner;
  Entry* raw = entry.get();
  _entries.push_back(std::move(entry));
  _byId.emplace(raw->id, raw);
  RoutineHandle handle{raw->id};
  Resume(*raw);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = _byId.find(handle.id);
  if (it == _byId.end()) return;
  Entry& entry = *it->second;
  entry.stopped = true;
  // A frame must not be destroyed while its step is on the call stack; Resume retires it once the
  // step has suspended.
  if (!entry.running) Retire(entry);
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
  if (!owner) return;
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& entry = *_entries[i];
    if (entry.done || !entry.hasOwner) continue;
    // A destroyed owner reads as null through the Ref; compare the identity instead.
    if (entry.owner.RawControl() == owner->Control()) {
      entry.stopped = true;
      if (!entry.running) Retire(entry);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return _byId.count(handle.id) != 0; }

RoutineHandle RoutineScheduler::Current() const {
  return _stack.empty() ? RoutineHandle{} : RoutineHandle{_stack.back()->id};
}

Behaviour* RoutineScheduler::CurrentOwner() const {
  if (_stack.empty() || !_stack.back()->hasOwner) return nullptr;
  return _stack.back()->owner.Get();
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  // Clears the old wait first, so the step's next co_await starts from fresh values such as
  // elapsed 0.
  entry.coroutine.promise().wait = {};
  // A step may start another routine, which nests a second Resume here; the back of the stack is
  // the innermost one.
  _stack.push_back(&entry);
  entry.coroutine.resume();
  _stack.pop_back();
  entry.running = false;
  if (entry.coroutine.done() || entry.stopped) Retire(entry);
}

void RoutineScheduler::Retire(Entry& entry) {
  if (entry.done) return;
  entry.done = true;
  // Done before the frame is destroyed, so destructors of its locals already see this routine as
  // not running.
  _byId.erase(entry.id);
  ++_retired;
  // Destroying the frame runs the destructors of its locals; nothing of ours is touched after.
  auto coroutine = std::exchange(entry.coroutine, {});
  coroutine.destroy();
}

bool RoutineScheduler::Ready(Entry& entry, Pass pass, const Time& time) {
  auto& wait = entry.coroutine.promise().wait;
  const bool laterFrame = time.frameCount > wait.startFrame;
  auto test = [&](bool expect) {
    // An empty predicate never counts as met, for Until or While. When Guarded reports failure the
    // routine is marked stopped, and RunPass retires it.
    bool met = false;
    if (!Guarded("Routine", "a wait condition",
                 [&] { met = wait.predicate && wait.predicate() == expect; }))
      entry.stopped = true;
    return met;
  };
  switch (pass) {
    case Pass::Fixed:
      return wait.kind == WaitKind::FixedStep && time.fixedStepCount > wait.startFixedStep;
    case Pass::EndOfFrame:
      return wait.kind == WaitKind::EndOfFrame && (!wait.askedAtEndOfFrame || laterFrame);
    case Pass::Frame:
      switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
          return laterFrame;
        case WaitKind::Frames:
          // A wait of 3 frames begun in frame 10 is ready from frame 13.
          return time.frameCount >= wait.startFrame + wait.frames;
        case WaitKind::Seconds:
        case WaitKind::Unscaled:
          // The frame in which the wait began adds no time. With a delta of 0.25, a wait begun in
          // frame 10 has 0.25 elapsed in frame 11 and 0.5 in frame 12.
          if (!laterFrame) return false;
          wait.elapsed += wait.kind == WaitKind::Seconds ? time.deltaTime : time.unscaledDeltaTime;
          return detail::WaitOver(wait.elapsed, wait.seconds);
        case WaitKind::Until:
          return laterFrame && test(true);
        case WaitKind::While:
          return laterFrame && test(false);
        case WaitKind::Routine:
          return !IsRunning(wait.other);
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
          return false;
      }
  }
  return false;
}

void RoutineScheduler::RunPass(Pass pass) {
  ++_passDepth;
  const Time& time = Engine::Get().GetTime();
  const size_t count = _entries.size();  // routines started during the pass wait for a later one
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *_entries[i];
    if (entry.done || entry.running) continue;
    if (entry.hasOwner) {
      Behaviour* owner = entry.owner.Get();
      // An inactive owner ends the routine for good; it does not resume when the object is
      // activated again.
      if (!owner || !owner->GetGameObject()->ActiveInHierarchy()) {
        Retire(entry);
        continue;
      }
    }
    if (Ready(entry, pass, time)) {
      Resume(entry);
    } else if (entry.stopped) {
      Retire(entry);
    }
  }
  --_passDepth;
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing shifts indices and frees entries, so no pass or step may be in progress. It also waits
  // for 64 retired entries that make up at least half of the list: 64 of 128 are removed, 64 of
  // 129 are not.
  if (_passDepth != 0 || !_stack.empty() || _retired < 64 || _retired * 2 < _entries.size()) return;
  std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->done; });
  _retired = 0;
}

void RoutineScheduler::ResumeFixedStep() { RunPass(Pass::Fixed); }
void RoutineScheduler::ResumeFrame() { RunPass(Pass::Frame); }
void RoutineScheduler::ResumeEndOfFrame() { RunPass(Pass::EndOfFrame); }

void RoutineScheduler::StopAll() {
  // By index: destroying a frame runs its locals' destructors, which may start more routines
  // (appended here, and stopped in turn).
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& entry = *_entries[i];
    if (!entry.done && !entry.running) Retire(entry);
  }
}

}  // namespace eng
