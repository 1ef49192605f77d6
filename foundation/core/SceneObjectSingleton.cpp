/*
 * Lets a singleton lookup go ahead only while an engine exists, and otherwise logs the refusal.
 */
#include "foundation/core/SceneObjectSingleton.h"

#include <set>

#include "engine/core/Engine.h"

namespace ropefall::detail {

bool SceneSingletonCanResolve(const std::string& typeName) {
  if (eng::Engine::Current()) return true;
  static std::set<std::string>& reported = *[] {
    auto* names = new std::set<std::string>;
    StaticRegistry::Register("SceneObjectSingleton.reportedWithoutEngine",
                             [names] { names->clear(); });
    return names;
  }();
  // Insertion succeeds once per type name, so repeated lookups log one error until the registry's
  // reset clears the set.
  if (reported.insert(typeName).second)
    eng::Log::Error(
        "Singleton",
        typeName + ".Instance asked while no engine runs; there is no scene to hold it");
  return false;
}

}  // namespace ropefall::detail
