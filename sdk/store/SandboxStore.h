#pragma once
// The desktop and test stand-in for the store: a list of products for sale, and an outcome for
// each purchase, answered a few frames after the request (one frame by default).
//
//   auto store = std::make_unique<sdk::SandboxStore>();
//   store->Initialize({"pack_blessing"});
//   store->QueueOutcome(sdk::SandboxStore::Outcome::Failed);   // the next purchase fails
//   sdk::Store::Install(std::move(store));
//
// Without a queued outcome a purchase follows the default outcome (Purchased). Never leaves a
// purchase unanswered, like a purchase dialog the player never closes. Main thread only.

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/store/Store.h"

namespace sdk {

class SandboxStore : public IStore {
 public:
  enum class Outcome { Purchased, Failed, Never };

  SandboxStore();
  ~SandboxStore() override;

  // Puts the products on sale; the store counts as initialised from then on.
  void Initialize(const std::vector<std::string>& productIds);
  // Takes a product off sale (or back on).
  void SetAvailable(const std::string& productId, bool available);
  bool IsInitialized() const override { return _initialized; }

  void BuyProductID(const std::string& productId,
                    std::function<void(bool)> onPurchaseComplete) override;

  void SetDefaultOutcome(Outcome outcome) { _defaultOutcome = outcome; }
  // The outcome of the next purchase that reaches the store, then of the one after, ...
  void QueueOutcome(Outcome outcome) { _queued.push_back(outcome); }
  // Frames between a request and its answer; at least 1.
  void SetDelayFrames(int frames) { _delayFrames = frames < 1 ? 1 : frames; }

  // Every product id a purchase was started for, in order (refused requests excluded).
  const std::vector<std::string>& Purchases() const { return _purchases; }
  // Purchases whose answer has not arrived yet.
  int PendingCount() const;

  struct State;

 private:
  std::shared_ptr<State> _state;
  std::set<std::string> _available;
  std::deque<Outcome> _queued;
  std::vector<std::string> _purchases;
  Outcome _defaultOutcome = Outcome::Purchased;
  int _delayFrames = 1;
  bool _initialized = false;
};

}  // namespace sdk
