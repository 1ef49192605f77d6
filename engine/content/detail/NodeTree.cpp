#include "engine/content/detail/NodeTree.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng::detail {

namespace {

constexpr std::array<const char*, 11> kNodeMembers = {
    "name",       "tag",      "layer",  "active",    "transform", "rectTransform",
    "components", "children", "prefab", "overrides", "comment"};
constexpr std::array<const char*, 6> kOverrideMembers = {"name",   "tag",       "layer",
                                                         "active", "transform", "rectTransform"};
constexpr const char* kDefaultName = "GameObject";

template <size_t N>
bool OneOf(const std::string& key, const std::array<const char*, N>& list) {
  return std::any_of(list.begin(), list.end(), [&](const char* k) { return key == k; });
}

template <size_t N>
std::string Listed(const std::array<const char*, N>& list) {
  std::string out;
  for (const char* k : list) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

std::string JoinPath(const std::string& rel, const std::string& name) {
  return rel.empty() ? name : rel + "/" + name;
}

std::string LastSegment(const std::string& id) {
  size_t slash = id.rfind('/');
  return slash == std::string::npos ? id : id.substr(slash + 1);
}

// The name a node will have, for messages before it is built.
std::string NodeName(const Json& node) {
  if (!node.is_object()) return kDefaultName;
  auto name = node.find("name");
  if (name != node.end() && name->is_string()) return name->get<std::string>();
  auto prefab = node.find("prefab");
  if (prefab != node.end() && prefab->is_string()) return LastSegment(prefab->get<std::string>());
  return kDefaultName;
}

// Splits "Body/Gun:SpriteRenderer" into the object path and the component type.
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
  size_t colon = target.rfind(':');
  if (colon == std::string::npos) return {target, {}};
  return {target.substr(0, colon), target.substr(colon + 1)};
}

class Linker final : public ObjectLinker {
 public:
  Linker(std::vector<GameObject*> roots, bool scene) : _roots(std::move(roots)), _scene(scene) {}

  void SetRoots(std::vector<GameObject*> roots) { _roots = std::move(roots); }

  void Defer(std::string path, std::string field, Assign assign) override {
    _pending.push_back({std::move(path), std::move(field), std::move(assign)});
  }

  GameObject* FindPath(const std::string& path) const {
    if (_roots.empty()) return nullptr;
    if (!_scene) {
      if (path.empty() || path == ".") return _roots.front();
      Transform* found = _roots.front()->GetTransform()->Find(path);
      return found ? found->GetGameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* root : _roots) {
      if (!root || root->Name() != first) continue;
      if (slash == std::string::npos) return root;
      Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
      if (found) return found->GetGameObject();
    }
    return nullptr;
  }

  void Resolve(std::vector<std::string>& problems) {
    for (auto& p : _pending) {
      auto fail = [&](const std::string& why) {
        problems.push_back(p.field + ": bad reference \"" + p.path + "\": " + why);
      };
      auto [objectPath, typeName] = SplitTarget(p.path);
      GameObject* go = FindPath(objectPath);
      if (!go) {
        fail("no object at that path");
        continue;
      }
      Component* component = nullptr;
      if (!typeName.empty()) {
        const TypeInfo* info = TypeRegistry::FindByName(typeName);
        if (!info || !info->IsComponent()) {
          fail("unknown component type \"" + typeName + "\"");
          continue;
        }
        component = info->FindComponent(*go);
        if (!component) {
          fail("no " + typeName + " on \"" + go->Name() + "\"");
          continue;
        }
      }
      std::string error = p.assign(go, component);
      if (!error.empty()) fail(error);
    }
    _pending.clear();
  }

 private:
  struct Pending {
    std::string path;
    std::string field;
    Assign assign;
  };
  std::vector<GameObject*> _roots;
  bool _scene;
  std::vector<Pending> _pending;
};

class Builder {
 public:
  Builder(const NodeTree& tree, Linker& linker, std::vector<std::string>& problems)
      : _tree(tree), _linker(linker), _problems(problems) {}

  // Builds one node. The build root is kept inactive; other nodes get their authored flag (they
  // sit under the inactive root, so nothing wakes yet).
  GameObject* Node(const Json& node, Transform* parent, const std::string& rel, bool isBuildRoot,
                   bool& active) {
    active = true;
    if (!node.is_object()) return nullptr;
    const std::string label = Label(rel);
    GameObject* go = nullptr;

    if (node.contains("prefab")) {
      std::shared_ptr<Prefab> nested = _tree.NestedAt(&node);
      if (!nested) return nullptr;  // reported when the tree was checked
      bool nestedActive = true;
      go = nested->BuildInactive(parent, nestedActive, &_problems);
      if (!go) return nullptr;
      active = nestedActive;
      if (auto name = node.find("name"); name != node.end() && name->is_string())
        go->SetName(name->get<std::string>());
    } else {
      auto name = node.find("name");
      std::string objectName = name != node.end() && name->is_string() ? name->get<std::string>()
                               : (rel.empty() && !_tree.IsScene())     ? _tree.RootName()
                                                                       : std::string(kDefaultName);
      go = GameObject::Create(std::move(objectName), parent);
      go->SetActive(false);
    }

    ApplyMembers(*go, node, label);
    if (auto flag = node.find("active"); flag != node.end() && flag->is_boolean())
      active = flag->get<bool>();
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
      for (const Json& entry : *comps) BuildComponent(*go, entry, label, node.contains("prefab"));
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
      for (const Json& child : *children) {
        bool childActive = true;
        GameObject* built =
            Node(child, go->GetTransform(), JoinPath(rel, NodeName(child)), false, childActive);
        if (built) built->SetActive(childActive);
      }
    }
    if (auto overrides = node.find("overrides");
        overrides != node.end() && overrides->is_object()) {
      for (auto it = overrides->begin(); it != overrides->end(); ++it)
        Override(*go, it.key(), it.value(), rel);
    }
    if (isBuildRoot) return go;
    go->SetActive(active);
    return go;
  }

 private:
  std::string Label(const std::string& rel) const { return rel.empty() ? _tree.RootName() : rel; }

  void Problem(std::string line) { _problems.push_back(_tree.Label() + ": " + line); }

  void ReadInto(const TypeInfo& info, void* object, const Json& fields, const std::string& where,
                bool partial) {
    std::vector<std::string> local;
    ReadContext ctx(ReadMode::Content, &local);
    ctx.SetLinker(&_linker);
    ctx.SetPartial(partial);
    ctx.PushField(where);
    ReadRecord(info, object, fields, ctx, "type");
    for (auto& line : local) Problem(std::move(line));
  }

  void ApplyMembers(GameObject& go, const Json& node, const std::string& label) {
    if (auto tag = node.find("tag"); tag != node.end() && tag->is_string())
      go.SetTag(tag->get<std::string>());
    if (auto layer = node.find("layer"); layer != node.end() && layer->is_number_integer())
      go.SetLayer(layer->get<int>());
    if (auto t = node.find("transform"); t != node.end() && t->is_object())
      ReadTransform(go, *t, label);
    if (auto r = node.find("rectTransform"); r != node.end() && r->is_object())
      ReadRectTransform(go, *r, label);
  }

  void ReadTransform(GameObject& go, const Json& t, const std::string& label) {
    std::vector<std::string> local;
    ReadContext ctx(ReadMode::Content, &local);
    ctx.PushField(label + ":transform");
    eng::Transform* tr = go.GetTransform();
    for (auto it = t.begin(); it != t.end(); ++it) {
      ctx.PushField(it.key());
      if (it.key() == "position") {
        Vec3 p = tr->LocalPosition();
        if (ReadVec3(it.value(), p, ctx)) tr->SetLocalPosition(p);
      } else if (it.key() == "rotation") {
        double r = 0;
        if (ReadDouble(it.value(), r, ctx)) tr->SetLocalRotation(static_cast<float>(r));
      } else if (it.key() == "scale") {
        Vec3 s = tr->LocalScale();
        if (it.value().is_number()) {
          float u = it.value().get<float>();
          tr->SetLocalScale({u, u, u});
        } else if (ReadVec3(it.value(), s, ctx)) {
          tr->SetLocalScale(s);
        }
      } else if (it.key() != "comment") {
        ctx.Error("unknown member of a transform (expected position, rotation, scale)");
      }
      ctx.Pop();
    }
    for (auto& line : local) Problem(std::move(line));
  }

  void ReadRectTransform(GameObject& go, const Json& block, const std::string& label) {
    const std::string& typeName = Prefab::RectTransformComponent();
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    if (!info || !info->IsComponent()) {
      Problem(label + ":rectTransform: the rect transform type \"" + typeName +
              "\" is not a registered component");
      return;
    }
    eng::Component* c = info->FindComponent(go);
    const bool existing = c != nullptr;
    if (!c) c = info->AddComponent(go);
    if (!c) return;
    ReadInto(*info, info->FromComponent(c), block, label + ":rectTransform", existing);
  }

  // `merge`: a placed prefab's node sets fields of a component its root already has.
  void BuildComponent(GameObject& go, const Json& entry, const std::string& label, bool merge) {
    if (!entry.is_object()) return;
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return;  // reported by the check
    const std::string typeName = type->get<std::string>();
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    if (!info || !info->IsComponent()) return;
    eng::Component* c = merge ? info->FindComponent(go) : nullptr;
    const bool existing = c != nullptr;
    if (!c) c = info->AddComponent(go);
    if (!c) {
      Problem(label + ":" + typeName + ": cannot be added from content (no default constructor?)");
      return;
    }
    ReadInto(*info, info->FromComponent(c), entry, label + ":" + typeName, existing);
  }

  void Override(GameObject& placed, const std::string& target, const Json& value,
                const std::string& rel) {
    auto [path, typeName] = SplitTarget(target);
    const std::string where = Label(rel) + ": overrides." + target;
    GameObject* go = &placed;
    if (!path.empty() && path != ".") {
      eng::Transform* found = placed.GetTransform()->Find(path);
      if (!found) {
        Problem(where + ": no object \"" + path + "\" in the placed prefab");
        return;
      }
      go = found->GetGameObject();
    }
    const std::string label = JoinPath(rel, path == "." ? std::string() : path);
    if (typeName.empty()) {
      ApplyMembers(*go, value, Label(label));
      if (auto flag = value.find("active");
          flag != value.end() && flag->is_boolean() && go != &placed)
        go->SetActive(flag->get<bool>());
      if (auto name = value.find("name"); name != value.end() && name->is_string())
        go->SetName(name->get<std::string>());
      return;
    }
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    if (!info || !info->IsComponent()) {
      Problem(where + ": unknown component type \"" + typeName + "\"");
      return;
    }
    eng::Component* c = info->FindComponent(*go);
    if (!c) {
      Problem(where + ": no " + typeName + " on \"" + go->Name() + "\"");
      return;
    }
    ReadInto(*info, info->FromComponent(c), value, Label(label) + ":" + typeName, true);
  }

  const NodeTree& _tree;
  Linker& _linker;
  std::vector<std::string>& _problems;
};

}  // namespace

NodeTree::NodeTree(Json data, std::string label, bool isScene, std::string defaultRootName,
                   std::vector<std::string>& problems)
    : _data(std::make_unique<Json>(std::move(data))), _label(std::move(label)), _isScene(isScene) {
  const Json& d = *_data;
  if (!isScene) {
    auto name = d.find("name");
    _rootName = name != d.end() && name->is_string() ? name->get<std::string>() : defaultRootName;
    Scan(d, {}, true, problems);
    return;
  }
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (it.key() != "type" && it.key() != "objects" && it.key() != "comment")
      problems.push_back(it.key() + ": unknown member of a scene (expected objects)");
  }
  auto objects = d.find("objects");
  if (objects == d.end()) {
    problems.push_back("objects: missing (a scene lists its root objects)");
    return;
  }
  if (!objects->is_array()) {
    problems.push_back("objects: expected a list of objects");
    return;
  }
  for (const Json& root : *objects) Scan(root, NodeName(root), false, problems);
}

NodeTree::~NodeTree() = default;

std::shared_ptr<Prefab> NodeTree::NestedAt(const Json* node) const {
  auto it = _nested.find(node);
  return it == _nested.end() ? nullptr : it->second;
}

void NodeTree::Scan(const Json& node, const std::string& rel, bool isRoot,
                    std::vector<std::string>& problems) {
  const std::string where = rel.empty() ? _rootName : rel;
  auto problem = [&](const std::string& member, const std::string& message) {
    problems.push_back(where + ": " + (member.empty() ? std::string() : member + ": ") + message);
  };
  if (!node.is_object()) {
    problem({}, "expected an object node");
    return;
  }
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    if (OneOf(key, kNodeMembers) || (isRoot && key == "type")) continue;
    problem(key, "unknown member of an object (expected " + Listed(kNodeMembers) + ")");
  }
  auto expect = [&](const char* member, bool (Json::*is)() const noexcept, const char* what) {
    auto it = node.find(member);
    if (it != node.end() && !((*it).*is)()) problem(member, std::string("expected ") + what);
  };
  expect("name", &Json::is_string, "text");
  expect("tag", &Json::is_string, "text");
  expect("layer", &Json::is_number_integer, "a whole number");
  expect("active", &Json::is_boolean, "true or false");
  expect("transform", &Json::is_object, "an object with position, rotation, scale");
  expect("rectTransform", &Json::is_object, "an object");
  expect("components", &Json::is_array, "a list of components");
  expect("children", &Json::is_array, "a list of objects");
  expect("overrides", &Json::is_object, "an object keyed by path");

  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (size_t i = 0; i < comps->size(); ++i) {
      const Json& entry = (*comps)[i];
      const std::string member = "components[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        problem(member, "expected an object with a \"type\"");
        continue;
      }
      auto type = entry.find("type");
      if (type == entry.end() || !type->is_string()) {
        problem(member + ".type", "missing (each component names its registered type)");
        continue;
      }
      const std::string typeName = type->get<std::string>();
      const TypeInfo* info = TypeRegistry::FindByName(typeName);
      if (!info)
        problem(member + ".type", "unknown component type \"" + typeName + "\"");
      else if (!info->IsComponent())
        problem(member + ".type", "\"" + typeName + "\" is not a component type");
    }
  }

  if (auto prefab = node.find("prefab"); prefab != node.end()) {
    if (!prefab->is_string()) {
      problem("prefab", "expected a prefab id");
    } else {
      std::vector<std::string> local;
      ReadContext ctx(ReadMode::Content, &local);
      auto asset =
          ResolveAssetRef(prefab->get<std::string>(), &AcceptsAsset<Prefab>, "Prefab", &ctx);
      for (auto& line : local) problem("prefab", line);
      if (asset) _nested[&node] = std::static_pointer_cast<Prefab>(asset);
    }
  }

  if (auto overrides = node.find("overrides"); overrides != node.end() && overrides->is_object()) {
    if (!node.contains("prefab"))
      problem("overrides", "only a node that places a prefab has overrides");
    for (auto it = overrides->begin(); it != overrides->end(); ++it) {
      const std::string member = "overrides." + it.key();
      if (!it.value().is_object()) {
        problem(member, "expected an object");
        continue;
      }
      auto [path, typeName] = SplitTarget(it.key());
      if (!typeName.empty()) {
        const TypeInfo* info = TypeRegistry::FindByName(typeName);
        if (!info || !info->IsComponent())
          problem(member, "unknown component type \"" + typeName + "\"");
        continue;
      }
      for (auto m = it.value().begin(); m != it.value().end(); ++m)
        if (!OneOf(m.key(), kOverrideMembers) && m.key() != "comment")
          problem(member + "." + m.key(),
                  "unknown member (expected " + Listed(kOverrideMembers) + ")");
    }
  }

  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const Json& child : *children)
      Scan(child, JoinPath(rel, NodeName(child)), false, problems);
  }
}

std::vector<NodeTree::Built> NodeTree::BuildInactive(Transform* parent,
                                                     std::vector<std::string>* problems) const {
  std::vector<std::string> local;
  std::vector<std::string>& sink = problems ? *problems : local;
  std::vector<Built> built;
  Linker linker({}, _isScene);
  Builder builder(*this, linker, sink);
  if (!_isScene) {
    bool active = true;
    if (GameObject* go = builder.Node(*_data, parent, {}, true, active))
      built.push_back({go, active});
  } else if (auto objects = _data->find("objects");
             objects != _data->end() && objects->is_array()) {
    for (const Json& root : *objects) {
      bool active = true;
      if (GameObject* go = builder.Node(root, parent, NodeName(root), true, active))
        built.push_back({go, active});
    }
  }
  std::vector<GameObject*> roots;
  for (auto& b : built) roots.push_back(b.object);
  linker.SetRoots(std::move(roots));
  std::vector<std::string> linkProblems;
  linker.Resolve(linkProblems);
  for (auto& line : linkProblems) sink.push_back(_label + ": " + line);
  return built;
}

// --- loaders
// -----------------------------------------------------------------------------------------

LoadResult LoadPrefabAsset(const AssetSource& source) {
  LoadResult result;
  result.asset =
      MakePrefab(source.data, source.id + ".json", LastSegment(source.id), result.problems);
  return result;
}

LoadResult LoadSceneAsset(const AssetSource& source) {
  LoadResult result;
  result.asset = MakeSceneAsset(source.data, source.id + ".json", result.problems);
  return result;
}

}  // namespace eng::detail
