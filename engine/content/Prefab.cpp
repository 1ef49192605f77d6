/*
 * Builds live object trees from a NodeTree that is made once from JSON and then reused for every
 * build. Both Instantiate overloads and Check go through BuildInactive; Instantiate then logs the
 * problems and activates the root, while Check runs the registered checks and destroys the tree.
 * The rect component's type name and the list of checks are shared by all prefabs, and nothing
 * here locks them.
 */
#include "engine/content/Prefab.h"

#include <nlohmann/json.hpp>

#include "engine/content/detail/NodeTree.h"
#include "engine/content/detail/PrefabSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
constexpr const char* kTag = "Content";
const char* const kDefaultRectType = "RectTransform";

// A function-local static is constructed on first use, so the name can be set even during static
// initialization.
std::string& RectType() {
  static std::string type = kDefaultRectType;
  return type;
}

// "prefabs/Cannon.json" gives "Cannon". A label that is just ".json" keeps its text, since the
// size must exceed 5.
std::string StemOfLabel(const std::string& label) {
  std::string stem = label;
  if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".json") == 0)
    stem.resize(stem.size() - 5);
  size_t slash = stem.rfind('/');
  return slash == std::string::npos ? stem : stem.substr(slash + 1);
}

// A build without problems leaves `reported` unset, so the first build that has some is still
// logged; later ones are silent.
void Report(const std::vector<std::string>& problems, bool& reported) {
  if (reported || problems.empty()) return;
  reported = true;
  for (const auto& line : problems) Log::Error(kTag, line);
}
}  // namespace

struct PrefabAccess {
  static void Set(Prefab& prefab, std::unique_ptr<detail::NodeTree> tree) {
    // The name must be copied before the move, which leaves `tree` null.
    prefab._rootName = tree->RootName();
    prefab._tree = std::move(tree);
  }
};

namespace detail {
std::shared_ptr<Prefab> MakePrefab(const Json& data, std::string label, std::string defaultName,
                                   std::vector<std::string>& problems) {
  auto prefab = std::make_shared<Prefab>();
  PrefabAccess::Set(*prefab, std::make_unique<NodeTree>(data, std::move(label), false,
                                                        std::move(defaultName), problems));
  return prefab;
}

void ResetPrefabSettings() { RectType() = kDefaultRectType; }
}  // namespace detail

Prefab::Prefab() = default;
Prefab::~Prefab() = default;

std::shared_ptr<Prefab> Prefab::FromJson(const Json& data, std::string label,
                                         std::vector<std::string>* problems) {
  std::vector<std::string> local;
  // The stem becomes the root's default name, while problems carry the full label.
  std::string stem = StemOfLabel(label);
  auto prefab = detail::MakePrefab(data, label, stem, local);
  for (auto& line : local) {
    line = label + ": " + line;
    if (problems)
      problems->push_back(line);
    else
      Log::Error(kTag, line);
  }
  return prefab;
}

const Json& Prefab::Data() const { return _tree->Data(); }
const std::string& Prefab::Label() const { return _tree->Label(); }

const std::string& Prefab::RectTransformComponent() { return RectType(); }
void Prefab::SetRectTransformComponent(std::string typeName) { RectType() = std::move(typeName); }

GameObject* Prefab::BuildInactive(Transform* parent, bool& active,
                                  std::vector<std::string>* problems) const {
  auto built = _tree->BuildInactive(parent, problems);
  // An empty result leaves `active` as the caller set it; otherwise the first entry is the root.
  if (built.empty()) return nullptr;
  active = built.front().active;
  return built.front().object;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
  if (!Engine::Current()) {
    Log::Error(kTag, Label() + ": cannot be instantiated without a running engine");
    return nullptr;
  }
  std::vector<std::string> problems;
  bool active = true;
  GameObject* root = BuildInactive(parent, active, &problems);
  Report(problems, _reported);
  // A root authored inactive stays inactive, and the caller has to activate it.
  if (root && active) root->SetActive(true);
  return root;
}

GameObject* Prefab::Instantiate(Vec3 position, float rotation, Transform* parent) const {
  if (!Engine::Current()) {
    Log::Error(kTag, Label() + ": cannot be instantiated without a running engine");
    return nullptr;
  }
  std::vector<std::string> problems;
  bool active = true;
  GameObject* root = BuildInactive(parent, active, &problems);
  Report(problems, _reported);
  if (!root) return nullptr;
  // The placement comes before activation, so Awake and OnEnable already see the final position
  // and rotation.
  root->GetTransform()->SetPosition(position);
  root->GetTransform()->SetRotation(rotation);
  if (active) root->SetActive(true);
  return root;
}

std::vector<std::string> Prefab::Check() const {
  std::vector<std::string> problems;
  if (!Engine::Current()) {
    problems.push_back(Label() + ": cannot be built without a running engine");
    return problems;
  }
  bool active = true;
  // The authored active flag is ignored here, as the root is never activated. Problems go to the
  // caller and leave `_reported` alone, so a later Instantiate still logs them.
  GameObject* root = BuildInactive(nullptr, active, &problems);
  if (root) {
    for (std::string& line : RunPrefabChecks(*root)) problems.push_back(Label() + ": " + line);
    DestroyImmediate(root);
  }
  return problems;
}

namespace {
struct PrefabCheckEntry {
  PrefabCheckId id;
  PrefabCheck check;
};
std::vector<PrefabCheckEntry>& PrefabChecks() {
  static std::vector<PrefabCheckEntry> checks;
  return checks;
}
}  // namespace

PrefabCheckId AddPrefabCheck(PrefabCheck check) {
  static PrefabCheckId next = 1;
  const PrefabCheckId id = next++;
  // An empty check is not stored, since calling an empty std::function throws. It still uses up an
  // id, and removing that id does nothing.
  if (check) PrefabChecks().push_back({id, std::move(check)});
  return id;
}

void RemovePrefabCheck(PrefabCheckId id) {
  std::erase_if(PrefabChecks(), [id](const PrefabCheckEntry& e) { return e.id == id; });
}

std::vector<std::string> RunPrefabChecks(const GameObject& root) {
  std::vector<std::string> problems;
  // Iterating over a copy keeps the loop valid when a check adds or removes entries; such changes
  // take effect from the next run.
  const auto checks = PrefabChecks();  // a check may remove itself
  for (const PrefabCheckEntry& e : checks) e.check(root, problems);
  return problems;
}

}  // namespace eng
