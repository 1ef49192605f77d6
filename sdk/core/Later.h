#pragma once
// How a sandbox answers: on the main thread, in a later frame, never inside the call that asked.
// Each answer is an owner-free routine of the running engine, so an engine that ends first
// drops it without calling it. Without an engine nothing can answer: that is logged and the
// callback is dropped.
//
//   sdk::CallAfterFrames(1, [state] { if (state->alive) state->done(true); });

#include <functional>
#include <string_view>

#include "engine/routine/RoutineHandle.h"

namespace sdk {

// `frames` frames from now; at least one.
eng::RoutineHandle CallAfterFrames(int frames, std::function<void()> fn,
                                   std::string_view who = "sdk");
// After `seconds` of unscaled time (a network does not stop with the game's time scale); never
// before the next frame.
eng::RoutineHandle CallAfterSeconds(float seconds, std::function<void()> fn,
                                    std::string_view who = "sdk");
// Drops an answer that has not run yet; anything else is ignored.
void CancelCall(eng::RoutineHandle handle);

}  // namespace sdk
