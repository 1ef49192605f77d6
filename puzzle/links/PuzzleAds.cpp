/*
 * Holds one pending callback in a shared state and answers it from WaitNewFrame, with the outcome
 * that was set when the request was made.
 */
#include "puzzle/links/PuzzleAds.h"

#include <cstdint>
#include <utility>

#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

namespace {
struct Sandbox {
  SandboxAdOutcome outcome = SandboxAdOutcome::Earned;
  std::vector<std::string> requests;
  std::function<void(bool)> pending;
  uint64_t serial = 0;  // the request the pending callback belongs to
};

Sandbox& State() {
  static Sandbox state = [] {
    // The reset calls State() again, so it must not run until this initialiser has finished.
    StaticRegistry::Register("PuzzleAds", [] { State() = Sandbox(); });
    return Sandbox();
  }();
  return state;
}
}  // namespace

void PuzzleAds::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& where) {
  Sandbox& s = State();
  s.requests.push_back(where);
  s.pending = std::move(onComplete);
  const uint64_t serial = ++s.serial;
  const SandboxAdOutcome outcome = s.outcome;
  GameExtension::WaitNewFrame(nullptr, [serial, outcome] {
    Sandbox& now = State();
    // After two requests in one frame, the first wait carries serial 1, finds serial 2 and stops.
    if (now.serial != serial || !now.pending) return;  // replaced, or reset meanwhile
    // Emptied before the call, so a callback that requests another ad does not have its new
    // pending entry cleared.
    std::function<void(bool)> done = std::move(now.pending);
    now.pending = nullptr;
    if (outcome == SandboxAdOutcome::ClosedEarly) return;
    done(outcome == SandboxAdOutcome::Earned);
  });
}

void PuzzleAds::SetSandboxOutcome(SandboxAdOutcome outcome) { State().outcome = outcome; }

const std::vector<std::string>& PuzzleAds::Requests() { return State().requests; }

}  // namespace ropefall
