#pragma once
// The store's purchase service, as the game asks for it: buy one product by id and hear once
// the store has an answer. A SandboxStore stands in on desktop and in tests.
//
//   sdk::Store::Get().BuyProductID("pack_blessing", [](bool bought) { if (bought) Grant(); });
//
// Main thread only; every callback arrives on the main thread on a later frame, never inside
// the call that asked.

#include <functional>
#include <memory>
#include <string>

namespace sdk {

class IStore {
 public:
  virtual ~IStore() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the purchase of `productId`. A store that is not initialised, or that lists no such
  // product or one not for sale, logs why and never calls back. Otherwise the store keeps
  // `onPurchaseComplete` in place of the callback of any earlier purchase and later calls the
  // callback it keeps then: true when the purchase is granted, false when it failed. An empty
  // callback is never called.
  virtual void BuyProductID(const std::string& productId,
                            std::function<void(bool)> onPurchaseComplete) = 0;
};

class Store {
 public:
  // The installed store; a fresh SandboxStore until one is installed.
  static IStore& Get();
  // Takes ownership; null puts a fresh SandboxStore in place. A purchase still pending in the
  // store that is replaced never calls back.
  static void Install(std::unique_ptr<IStore> store);
};

}  // namespace sdk
