// Prefabs of bodies, colliders and ropes: built and stepped, so that what they describe is
// simulated, not only read.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(physics_prefab) {
  eng::Engine& engine = fuzz::HeadlessEngine();
  std::vector<std::string> errors;
  std::optional<eng::Json> json = eng::JsonReader({}, &errors).Parse(input);
  if (!json) return;
  auto prefab = eng::Prefab::FromJson(*json, "prefabs/fuzz.json", &errors);
  if (!prefab) return;
  eng::GameObject* root = prefab->Instantiate();
  if (!root) return;
  for (int i = 0; i < 3; ++i) engine.Step(0.02f);
  eng::Destroy(root);
  engine.Step(0.02f);
}
