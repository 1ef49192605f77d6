/*
 * Turns parsed scene json into a SceneAsset that owns a node tree, and lets the SceneManager load
 * such files by name. Registration keeps only the asset id in a callback; when the scene is
 * loaded, the callback loads the asset, builds it into the given scene and releases it again. A
 * build gets inactive, linked roots from the tree and then switches on those authored active.
 * Building and registering both need a running engine.
 */
#include "engine/content/SceneAsset.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/detail/NodeTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

namespace {
constexpr const char* kTag = "Content";
constexpr const char* kScenesFolder = "scenes";

// Logs problems once per flag. An empty list leaves the flag alone, so the first build that does
// have problems is still logged.
void Report(const std::vector<std::string>& problems, bool& reported) {
  if (reported || problems.empty()) return;
  reported = true;
  for (const auto& line : problems) Log::Error(kTag, line);
}
}  // namespace

// Friend of SceneAsset, so MakeSceneAsset can hand over the tree without a public setter.
struct SceneAccess {
  static void Set(SceneAsset& scene, std::unique_ptr<detail::NodeTree> tree) {
    scene._tree = std::move(tree);
  }
};

namespace detail {
std::shared_ptr<SceneAsset> MakeSceneAsset(const Json& data, std::string label,
                                           std::vector<std::string>& problems) {
  auto scene = std::make_shared<SceneAsset>();
  SceneAccess::Set(
      *scene, std::make_unique<NodeTree>(data, std::move(label), true, std::string(), problems));
  return scene;
}
}  // namespace detail

SceneAsset::SceneAsset() = default;
SceneAsset::~SceneAsset() = default;

std::shared_ptr<SceneAsset> SceneAsset::FromJson(const Json& data, std::string label,
                                                 std::vector<std::string>* problems) {
  std::vector<std::string> local;
  // The label is copied, not moved, because the loop below still puts it in front of each problem.
  auto scene = detail::MakeSceneAsset(data, label, local);
  for (auto& line : local) {
    line = label + ": " + line;
    if (problems)
      problems->push_back(line);
    else
      Log::Error(kTag, line);
  }
  return scene;
}

const Json& SceneAsset::Data() const { return _tree->Data(); }
const std::string& SceneAsset::Label() const { return _tree->Label(); }

std::vector<GameObject*> SceneAsset::BuildInto(Scene& scene,
                                               std::vector<std::string>* problems) const {
  std::vector<GameObject*> roots;
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error(kTag, Label() + ": cannot be built without a running engine");
    return roots;
  }
  SceneManager& scenes = engine->Scenes();
  Scene* previous = scenes.GetActiveScene();
  // Creating a GameObject takes no scene argument, so the target must be the active scene while
  // the tree builds.
  scenes.SetActiveScene(&scene);
  std::vector<std::string> local;
  auto built = _tree->BuildInactive(nullptr, &local);
  // If no scene was active before, the target stays active.
  scenes.SetActiveScene(previous ? previous : &scene);
  if (problems)
    problems->insert(problems->end(), local.begin(), local.end());
  else
    Report(local, _reported);
  // Runs last, so no root is switched on before its siblings exist and references are linked.
  // Roots authored inactive are returned too.
  for (auto& b : built) {
    roots.push_back(b.object);
    if (b.active) b.object->SetActive(true);
  }
  return roots;
}

std::vector<std::string> SceneAsset::Check() const {
  std::vector<std::string> problems;
  if (!Engine::Current()) {
    problems.push_back(Label() + ": cannot be built without a running engine");
    return problems;
  }
  for (auto& b : _tree->BuildInactive(nullptr, &problems)) DestroyImmediate(b.object);
  return problems;
}

bool RegisterContentScene(const std::string& name) {
  Engine* engine = Engine::Current();
  if (!engine) return false;
  const std::string id = std::string(kScenesFolder) + "/" + name;
  if (!AssetDatabase::Get().Exists(id)) return false;
  // The callback outlives this call, so it captures its own copy of the id.
  engine->Scenes().Register(name, [id](Scene& scene) {
    auto& db = AssetDatabase::Get();
    std::shared_ptr<SceneAsset> asset = db.Load<SceneAsset>(id);
    if (!asset) return;  // logged by the database
    asset->BuildInto(scene);
    db.Release(id);
  });
  return true;
}

int RegisterContentScenes() {
  Engine* engine = Engine::Current();
  if (!engine) return 0;
  std::error_code ec;
  const auto folder = AssetDatabase::Get().ContentRoot() / kScenesFolder;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  int added = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // Subfolders are not entered. scenes/Main.json is registered as "Main".
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    if (engine->Scenes().IsRegistered(name)) continue;
    if (RegisterContentScene(name)) ++added;
  }
  return added;
}

}  // namespace eng
