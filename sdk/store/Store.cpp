/*
 * Owns the installed store in a function-local static and fills it with a SandboxStore on demand.
 */
#include "sdk/store/Store.h"

#include <utility>

#include "sdk/store/SandboxStore.h"

namespace sdk {

namespace {
std::unique_ptr<IStore>& Slot() {
  static std::unique_ptr<IStore> store;
  return store;
}
}  // namespace

IStore& Store::Get() {
  std::unique_ptr<IStore>& store = Slot();
  if (!store) store = std::make_unique<SandboxStore>();
  return *store;
}

void Store::Install(std::unique_ptr<IStore> store) {
  // Destroys the previous store, so references from an earlier Get become invalid.
  Slot() = store ? std::move(store) : std::make_unique<SandboxStore>();
}

}  // namespace sdk
