/*
 * Collects registration functions from hooks and runs them together on the first
 * RegisterEngineTypes call. A hook made after that runs its function at once.
 */
#include "engine/content/EngineTypes.h"

#include <cstddef>
#include <vector>

#include "engine/content/detail/EngineTypes.h"

namespace eng::detail {

namespace {
struct Hooks {
  std::vector<void (*)()> functions;
  bool ran = false;
  int running = 0;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

void Run(Hooks& hooks, void (*registerTypes)()) {
  ++hooks.running;
  registerTypes();
  --hooks.running;
}
}  // namespace

EngineTypesHook::EngineTypesHook(void (*registerTypes)()) {
  Hooks& hooks = TheHooks();
  hooks.functions.push_back(registerTypes);
  if (hooks.ran) Run(hooks, registerTypes);
}

void RegisterEngineTypes() {
  Hooks& hooks = TheHooks();
  if (hooks.ran) return;
  // Set before the loop, so a registration function that leads back here returns at once.
  hooks.ran = true;
  for (std::size_t i = 0; i < hooks.functions.size(); ++i) Run(hooks, hooks.functions[i]);
}

bool RegisteringEngineTypes() { return TheHooks().running > 0; }

}  // namespace eng::detail
