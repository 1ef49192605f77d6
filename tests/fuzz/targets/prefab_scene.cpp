// Prefabs and scenes: trees of objects with components, checked at load and then built (inactive)
// and destroyed again, as the content check does.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(prefab_scene) {
  eng::Engine& engine = fuzz::HeadlessEngine();
  std::vector<std::string> problems;
  eng::JsonReader reader({}, &problems);
  std::optional<eng::Json> json = reader.Parse(input);
  if (!json) return;
  const eng::Scene* scene = engine.Scenes().GetActiveScene();
  const int roots = scene ? scene->RootCount() : 0;
  const eng::JsonCursor type = reader.Root(*json)["type"];
  if (type.IsString() && type.Get(std::string()) == "Scene")
    eng::SceneAsset::FromJson(*json, "scenes/fuzz.json", &problems)->Check();
  else
    eng::Prefab::FromJson(*json, "prefabs/fuzz.json", &problems)->Check();
  // A check leaves nothing behind.
  FUZZ_CHECK((scene ? scene->RootCount() : 0) == roots);
}
