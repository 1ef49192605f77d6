#include "sdk/store/SandboxStore.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace sdk {

// Shared with the answers in flight, so an answer that arrives after the store was replaced
// finds nothing to call.
struct SandboxStore::State {
  std::function<void(bool)> kept;
  int pending = 0;
  bool alive = true;
};

namespace {

// Named, not a lambda: its parameters live in the coroutine frame.
eng::Routine Answer(std::shared_ptr<SandboxStore::State> state, int frames, bool granted) {
  co_await eng::WaitFrames(frames);
  if (!state->alive) co_return;
  state->pending -= 1;
  // A copy: the callback may start another purchase, which replaces the kept one.
  std::function<void(bool)> callback = state->kept;
  if (callback) callback(granted);
}

}  // namespace

SandboxStore::SandboxStore() : _state(std::make_shared<State>()) {}

SandboxStore::~SandboxStore() { _state->alive = false; }

void SandboxStore::Initialize(const std::vector<std::string>& productIds) {
  _available.insert(productIds.begin(), productIds.end());
  _initialized = true;
}

void SandboxStore::SetAvailable(const std::string& productId, bool available) {
  if (available)
    _available.insert(productId);
  else
    _available.erase(productId);
}

int SandboxStore::PendingCount() const { return _state->pending; }

void SandboxStore::BuyProductID(const std::string& productId,
                                std::function<void(bool)> onPurchaseComplete) {
  if (!_initialized) {
    eng::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  if (!_available.count(productId)) {
    eng::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    return;
  }
  _state->kept = std::move(onPurchaseComplete);
  _purchases.push_back(productId);
  Outcome outcome = _defaultOutcome;
  if (!_queued.empty()) {
    outcome = _queued.front();
    _queued.pop_front();
  }
  if (outcome == Outcome::Never) return;
  if (!eng::Engine::Current()) {
    eng::Log::Error("[Store]",
                    "no engine runs: the purchase of " + productId + " is never answered");
    return;
  }
  _state->pending += 1;
  eng::Routines::StartDetached(Answer(_state, _delayFrames, outcome == Outcome::Purchased));
}

}  // namespace sdk
