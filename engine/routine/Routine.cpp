/*
 * Builds the waits that routines co_await and links them to the scheduler. Each factory fills a
 * RoutineWait; on suspension it is stamped with the current frame and fixed step and moved into
 * the routine's promise, where the scheduler reads it. Awaiting a Routine directly starts it as a
 * child and makes the awaiting routine wait on the child's handle.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

void Routine::promise_type::unhandled_exception() { LogCurrentException("Routine", "a routine"); }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
  auto& scheduler = Engine::Get().GetRoutines();
  // Start takes the coroutine over and runs its first step before returning, so the child may
  // already have ended by the next line.
  RoutineHandle child = scheduler.Start(std::move(*this), scheduler.CurrentOwner());
  if (!scheduler.IsRunning(child)) return false;  // ended in its first step: go on at once
  auto& wait = awaiting.promise().wait;
  wait = {};
  wait.kind = WaitKind::Routine;
  wait.other = child;
  return true;
}

namespace detail {
bool WaitAwaitable::await_ready() const noexcept {
  // Only a wait on another routine can be over before it starts; the other kinds suspend at least
  // once.
  return wait.kind == WaitKind::Routine && !Engine::Get().GetRoutines().IsRunning(wait.other);
}

void WaitAwaitable::await_suspend(Routine::Handle h) {
  auto& engine = Engine::Get();
  wait.startFrame = engine.GetTime().frameCount;
  wait.startFixedStep = engine.GetTime().fixedStepCount;
  wait.askedAtEndOfFrame = engine.InEndOfFrame();
  h.promise().wait = std::move(wait);
}
}  // namespace detail

namespace {
detail::WaitAwaitable Make(WaitKind kind) {
  detail::WaitAwaitable a;
  a.wait.kind = kind;
  return a;
}
}  // namespace

detail::WaitAwaitable NextFrame() { return Make(WaitKind::NextFrame); }

detail::WaitAwaitable WaitFrames(int frames) {
  auto a = Make(WaitKind::Frames);
  // With 0 frames, a routine pass still to come in the same frame would already satisfy the wait.
  a.wait.frames = frames < 1 ? 1 : frames;
  return a;
}

detail::WaitAwaitable WaitSeconds(float seconds) {
  auto a = Make(WaitKind::Seconds);
  a.wait.seconds = seconds;
  return a;
}

detail::WaitAwaitable WaitUnscaledSeconds(float seconds) {
  auto a = Make(WaitKind::Unscaled);
  a.wait.seconds = seconds;
  return a;
}

detail::WaitAwaitable EndOfFrame() { return Make(WaitKind::EndOfFrame); }
detail::WaitAwaitable NextFixedStep() { return Make(WaitKind::FixedStep); }

detail::WaitAwaitable WaitUntil(std::function<bool()> predicate) {
  auto a = Make(WaitKind::Until);
  a.wait.predicate = std::move(predicate);
  return a;
}

detail::WaitAwaitable WaitWhile(std::function<bool()> predicate) {
  auto a = Make(WaitKind::While);
  a.wait.predicate = std::move(predicate);
  return a;
}

detail::WaitAwaitable WaitFor(RoutineHandle other) {
  auto a = Make(WaitKind::Routine);
  a.wait.other = other;
  return a;
}

RoutineHandle Routines::StartDetached(Routine routine) {
  return Engine::Get().GetRoutines().Start(std::move(routine), nullptr);
}

void Routines::Stop(RoutineHandle handle) {
  // Stop and IsRunning use Current and check it for null, so they can be called when no engine
  // exists; StartDetached needs one.
  if (auto* engine = Engine::Current()) engine->GetRoutines().Stop(handle);
}

bool Routines::IsRunning(RoutineHandle handle) {
  auto* engine = Engine::Current();
  return engine && engine->GetRoutines().IsRunning(handle);
}

}  // namespace eng
