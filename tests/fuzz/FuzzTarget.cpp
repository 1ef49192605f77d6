#include "tests/fuzz/FuzzTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace fuzz {

namespace {
std::vector<Target>& MutableTargets() {
  static std::vector<Target> targets;
  return targets;
}
}  // namespace

const std::vector<Target>& Targets() { return MutableTargets(); }

bool Register(const char* name, Entry entry) {
  MutableTargets().push_back({name, entry});
  return true;
}

eng::Engine& HeadlessEngine() {
  if (eng::Engine* current = eng::Engine::Current()) return *current;
  // A fuzzer never leaves its loop: the engine stays until the process ends, never torn down
  // among the other statics.
  static eng::Engine* engine = [] {
    auto* made = new eng::Engine(eng::EngineConfig{});
    made->Scenes().SetActiveScene(made->Scenes().CreateScene("Fuzz"));
    return made;
  }();
  return *engine;
}

}  // namespace fuzz
