/*
 * Starts detached coroutines that wait a number of frames or unscaled seconds and then call the
 * stored function once. Both entry points ask CanAnswer first and return an empty handle when no
 * engine runs. CancelCall takes the handle they return.
 */
#include "sdk/core/Later.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace sdk {

namespace {

// Named, not lambdas: their parameters live in the coroutine frames.
eng::Routine AfterFrames(int frames, std::function<void()> fn) {
  co_await eng::WaitFrames(frames);
  if (fn) fn();
}

eng::Routine AfterSeconds(float seconds, std::function<void()> fn) {
  co_await eng::WaitUnscaledSeconds(seconds);
  if (fn) fn();
}

bool CanAnswer(std::string_view who) {
  if (eng::Engine::Current()) return true;
  eng::Log::Error(who, "no engine runs: the answer is dropped");
  return false;
}

}  // namespace

eng::RoutineHandle CallAfterFrames(int frames, std::function<void()> fn, std::string_view who) {
  if (!CanAnswer(who)) return {};
  // Zero and negative counts become 1, so the callback cannot run inside the caller.
  return eng::Routines::StartDetached(AfterFrames(frames < 1 ? 1 : frames, std::move(fn)));
}

eng::RoutineHandle CallAfterSeconds(float seconds, std::function<void()> fn, std::string_view who) {
  if (!CanAnswer(who)) return {};
  // Zero or negative seconds take the frame route, which keeps the one-frame minimum.
  if (seconds <= 0) return eng::Routines::StartDetached(AfterFrames(1, std::move(fn)));
  return eng::Routines::StartDetached(AfterSeconds(seconds, std::move(fn)));
}

void CancelCall(eng::RoutineHandle handle) {
  if (handle && eng::Engine::Current()) eng::Routines::Stop(handle);
}

}  // namespace sdk
