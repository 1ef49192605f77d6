// Physics materials and settings: read as data assets, then used as the game uses them (a
// collider takes the material, the world takes the settings).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/content/detail/ReflectedAssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(physics_material) {
  // The engine must exist before objects are made, and it outlives this input, so each branch
  // below undoes what it did.
  fuzz::HeadlessEngine();
  std::vector<std::string> errors;
  std::optional<eng::Json> json = eng::JsonReader({}, &errors).Parse(input);
  if (!json) return;
  const std::string id = "physics/fuzz";
  const std::filesystem::path file = "physics/fuzz.json";
  const eng::LoadResult result = eng::detail::LoadReflectedAsset(eng::AssetSource{id, file, *json});
  FUZZ_CHECK(result.asset || !result.error.empty());
  // A null asset stays null through dynamic_cast, so a failed load skips both branches.
  if (auto* material = dynamic_cast<eng::PhysicsMaterial2D*>(result.asset.get())) {
    eng::GameObject* go = eng::GameObject::Create("Fuzz");
    auto* collider = go->AddComponent<eng::CircleCollider2D>(0.2f);
    collider->SetMaterial(*material);
    // Friction has no upper limit here, while bounciness must stay within 0 to 1.
    FUZZ_CHECK(collider->Friction() >= 0 && collider->Bounciness() >= 0 &&
               collider->Bounciness() <= 1);
    // No frame is stepped in this target, so the object goes at once instead of waiting for one.
    eng::DestroyImmediate(go);
  }
  if (auto* settings = dynamic_cast<eng::PhysicsSettings2D*>(result.asset.get())) {
    eng::Physics2D::Apply(*settings);
    // Default settings replace the input's, so they do not carry over to the next input.
    eng::Physics2D::Apply(eng::PhysicsSettings2D{});
  }
}
