/*
 * Checks the json of a prefab or scene once at load, then builds game objects from it as often as
 * asked. The constructor scans every node, reports what is malformed and remembers the prefab each
 * placing node resolved to. BuildInactive walks the same json with a Builder, which creates
 * objects and reads their fields, while a Linker collects references between objects. Once all
 * roots exist the Linker resolves those references, and the roots go back to the caller still
 * inactive, each with its authored flag. The two loaders at the end wrap this for the asset
 * database.
 */
#include "engine/content/detail/NodeTree.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng::detail {

namespace {

// A member added here needs a check in Scan() and handling in Builder::Node(), since the build
// does not report malformed members itself.
constexpr std::string_view kNodeMembers[] = {"name",      "tag",           "layer",      "active",
                                             "transform", "rectTransform", "components", "children",
                                             "prefab",    "overrides",     "comment"};
// A prefab's root also carries the file's "type".
constexpr std::string_view kRootMembers[] = {"name",      "tag",           "layer",      "active",
                                             "transform", "rectTransform", "components", "children",
                                             "prefab",    "overrides",     "comment",    "type"};
// An override of an object can change these members only; components are overridden through a
// "path:Type" key instead.
constexpr std::string_view kOverrideMembers[] = {"name",   "tag",       "layer",
                                                 "active", "transform", "rectTransform"};
constexpr const char* kDefaultName = "GameObject";

// The root has the empty path, so its child is "Body" and not "/Body"; the next level gives
// "Body/Gun".
std::string JoinPath(const std::string& rel, const std::string& name) {
  return rel.empty() ? name : rel + "/" + name;
}

// "prefabs/Ball" gives "Ball"; an id without a slash is returned whole.
std::string LastSegment(const std::string& id) {
  size_t slash = id.rfind('/');
  return slash == std::string::npos ? id : id.substr(slash + 1);
}

// The name a node will have, for messages before it is built.
std::string NodeName(const JsonCursor& node) {
  if (node["name"].IsString()) return node["name"].Get(std::string());
  if (node["prefab"].IsString()) return LastSegment(node["prefab"].Get(std::string()));
  return kDefaultName;
}

// Splits "Body/Gun:SpriteRenderer" into the object path and the component type.
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
  // Without a colon the type is empty and the target means the object itself. ":SpriteRenderer"
  // gives an empty path, which stands for the root or the placed object.
  size_t colon = target.rfind(':');
  if (colon == std::string::npos) return {target, {}};
  return {target.substr(0, colon), target.substr(colon + 1)};
}

// Holds references found while fields are read until the whole tree exists, because a reference
// may point at an object that is built later. The order is Defer() during the build, then
// SetRoots(), then Resolve().
class Linker final : public ObjectLinker {
 public:
  Linker(std::vector<GameObject*> roots, bool scene) : _roots(std::move(roots)), _scene(scene) {}

  void SetRoots(std::vector<GameObject*> roots) { _roots = std::move(roots); }

  // The assign callback is kept until Resolve(), so whatever it writes to must still exist then.
  void Defer(std::string path, std::string field, Assign assign) override {
    _pending.push_back({std::move(path), std::move(field), std::move(assign)});
  }

  GameObject* FindPath(const std::string& path) const {
    if (_roots.empty()) return nullptr;
    if (!_scene) {
      // Prefab paths are relative to the single root and leave out its name; an empty path or "."
      // means the root itself.
      if (path.empty() || path == ".") return _roots.front();
      Transform* found = _roots.front()->GetTransform()->Find(path);
      return found ? found->GetGameObject() : nullptr;
    }
    // Scene paths start with a root's name: "Board/Slot1" splits into "Board" and "Slot1". Without
    // a slash, substr takes the whole path.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* root : _roots) {
      if (!root || root->Name() != first) continue;
      if (slash == std::string::npos) return root;
      Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
      // Roots may share a name, so when the rest of the path is not found here the search goes on
      // with the next root.
      if (found) return found->GetGameObject();
    }
    return nullptr;
  }

  // A reference that fails is reported and skipped; the others are still resolved.
  void Resolve(JsonReader& problems) {
    for (auto& p : _pending) {
      auto fail = [&](const std::string& why) {
        problems.Error(p.field, "bad reference \"" + p.path + "\": " + why);
      };
      auto [objectPath, typeName] = SplitTarget(p.path);
      GameObject* go = FindPath(objectPath);
      if (!go) {
        fail("no object at that path");
        continue;
      }
      // Stays null when the reference names only an object. The assign callback gets both pointers
      // and decides whether they fit its field.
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
      // An empty string means success; other text is reported as the reason.
      std::string error = p.assign(go, component);
      if (!error.empty()) fail(error);
    }
    _pending.clear();
  }

 private:
  // `field` is where the reference was written and serves only to place the error message; `path`
  // is what is looked up.
  struct Pending {
    std::string path;
    std::string field;
    Assign assign;
  };
  std::vector<GameObject*> _roots;
  bool _scene;
  std::vector<Pending> _pending;
};

// Creates the objects of one tree for a single BuildInactive() call. It holds references to the
// tree and the linker, so both must outlive it.
class Builder {
 public:
  Builder(const NodeTree& tree, Linker& linker, std::vector<std::string>& problems)
      : _tree(tree), _linker(linker), _problems(tree.Label(), &problems) {}

  // Builds one node. The build root is kept inactive; other nodes get their authored flag (they
  // sit under the inactive root, so nothing wakes yet). The tree was checked at load, so what
  // is malformed here is skipped quietly.
  GameObject* Node(const Json& json, Transform* parent, const std::string& rel, bool isBuildRoot,
                   bool& active) {
    // Objects are active unless the json or a placed prefab says otherwise.
    active = true;
    const JsonCursor node = Quiet(json);
    if (!node.IsObject()) return nullptr;
    const std::string label = Label(rel);
    GameObject* go = nullptr;

    if (node["prefab"].Exists()) {
      // The lookup is by the address of the json node, so `json` must be a node inside the tree's
      // own data and not a copy.
      std::shared_ptr<Prefab> nested = _tree.NestedAt(&json);
      if (!nested) return nullptr;  // reported when the tree was checked
      bool nestedActive = true;
      go = nested->BuildInactive(parent, nestedActive, _problems.Errors());
      if (!go) return nullptr;
      // The prefab's own flag is the starting value; an "active" on this node replaces it below.
      active = nestedActive;
      if (node["name"].IsString()) go->SetName(node["name"].Get(std::string()));
    } else {
      // Only a prefab's root takes the tree's root name; a scene root or child without a name gets
      // the default.
      std::string objectName = (rel.empty() && !_tree.IsScene()) ? _tree.RootName() : kDefaultName;
      if (node["name"].IsString()) objectName = node["name"].Get(std::string());
      go = GameObject::Create(std::move(objectName), parent);
      // Switched off before components are added, so that they do not wake before their fields are
      // read.
      go->SetActive(false);
    }

    // From here on a placed prefab and a new object are treated alike. Overrides come last, so
    // they win over the node's own members and can also reach children added here.
    ApplyMembers(*go, node, label);
    node["active"].Read(active);
    for (const JsonCursor& entry : node["components"].Elements())
      BuildComponent(*go, entry, label, node["prefab"].Exists());
    for (const JsonCursor& child : node["children"].Elements()) {
      bool childActive = true;
      GameObject* built = Node(child.Value(), go->GetTransform(), JoinPath(rel, NodeName(child)),
                               false, childActive);
      if (built) built->SetActive(childActive);
    }
    for (const auto& [target, value] : node["overrides"].Members())
      Override(*go, std::string(target), value, rel);
    // The build root is left inactive and its flag goes back through `active`, so the caller can
    // switch it on after references are linked.
    if (isBuildRoot) return go;
    go->SetActive(active);
    return go;
  }

 private:
  std::string Label(const std::string& rel) const { return rel.empty() ? _tree.RootName() : rel; }

  // For reading structure that Scan() has already checked, so a load problem is not reported again
  // on each build.
  JsonCursor Quiet(const Json& json) { return _quiet.Root(json); }

  // Reads the fields of one component. The linker in the context receives object references, and
  // `partial` is set when the component was there before and is only being changed. "type" is
  // passed along because in a component entry that key names the component.
  void ReadInto(const TypeInfo& info, void* object, const JsonCursor& fields,
                const std::string& where, bool partial) {
    ReadContext ctx(ReadMode::Content);
    ctx.SetLinker(&_linker);
    ctx.SetPartial(partial);
    ReadRecord(info, object, _problems.Root(fields.Value(), where), ctx, "type");
  }

  void ApplyMembers(GameObject& go, const JsonCursor& node, const std::string& label) {
    // Starts from the current value, and the setter runs only when the read succeeds, so a missing
    // tag or layer leaves a placed prefab's value as it was.
    std::string tag = go.Tag();
    if (node["tag"].Read(tag)) go.SetTag(tag);
    int layer = go.Layer();
    if (node["layer"].Read(layer)) go.SetLayer(layer);
    if (node["transform"].IsObject()) ReadTransform(go, node["transform"], label);
    if (node["rectTransform"].IsObject()) ReadRectTransform(go, node["rectTransform"], label);
  }

  void ReadTransform(GameObject& go, const JsonCursor& block, const std::string& label) {
    const ReadContext ctx(ReadMode::Content);
    eng::Transform* tr = go.GetTransform();
    // Starts a new cursor whose messages read like "Body:transform", since the block came from the
    // quiet reader.
    const JsonCursor t = _problems.Root(block.Value(), label + ":transform");
    for (const auto& [key, member] : t.Members()) {
      if (key == "position") {
        // Seeded with the current value, as are rotation and scale vectors, and written back only
        // when the read succeeds.
        Vec3 p = tr->LocalPosition();
        if (ReadVec3(member, p, ctx)) tr->SetLocalPosition(p);
      } else if (key == "rotation") {
        float r = tr->LocalRotation();
        if (member.Require(r)) tr->SetLocalRotation(r);
      } else if (key == "scale") {
        Vec3 s = tr->LocalScale();
        float u = 1;
        // A single number scales uniformly: 2 becomes {2, 2, 2}. Anything else must read as a
        // vector.
        if (member.IsNumber()) {
          if (member.Read(u)) tr->SetLocalScale({u, u, u});
        } else if (ReadVec3(member, s, ctx)) {
          tr->SetLocalScale(s);
        }
      } else if (key != "comment") {
        member.Fail("unknown field");
      }
    }
  }

  void ReadRectTransform(GameObject& go, const JsonCursor& block, const std::string& label) {
    // The type is looked up by name in the registry, so this code does not depend on the rect
    // transform class.
    const std::string& typeName = Prefab::RectTransformComponent();
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    if (!info || !info->IsComponent()) {
      _problems.Error(label + ":rectTransform",
                      "the rect transform type \"" + typeName + "\" is not a registered component");
      return;
    }
    eng::Component* c = info->FindComponent(go);
    // Noted before the add below, because a component just created needs a full read and one
    // already present only a partial one.
    const bool existing = c != nullptr;
    if (!c) c = info->AddComponent(go);
    if (!c) return;
    ReadInto(*info, info->FromComponent(c), block, label + ":rectTransform", existing);
  }

  // `merge`: a placed prefab's node sets fields of a component its root already has.
  void BuildComponent(GameObject& go, const JsonCursor& entry, const std::string& label,
                      bool merge) {
    if (!entry["type"].IsString()) return;  // reported by the check
    const std::string typeName = entry["type"].Get(std::string());
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    if (!info || !info->IsComponent()) return;
    // Without `merge` every entry adds a component, so two entries of one type call AddComponent
    // twice. With it, an entry changes the component the placed root already has, and adds one
    // only if there is none.
    eng::Component* c = merge ? info->FindComponent(go) : nullptr;
    const bool existing = c != nullptr;
    if (!c) c = info->AddComponent(go);
    if (!c) {
      _problems.Error(label + ":" + typeName,
                      "cannot be added from content (no default constructor?)");
      return;
    }
    ReadInto(*info, info->FromComponent(c), entry, label + ":" + typeName, existing);
  }

  // Applies one entry of "overrides" to a placed prefab. "Body/Gun:SpriteRenderer" sets fields of
  // that component on Body/Gun, while "Body/Gun" alone sets the object's own members. Paths start
  // below the placed object.
  void Override(GameObject& placed, const std::string& target, const JsonCursor& value,
                const std::string& rel) {
    auto [path, typeName] = SplitTarget(target);
    const std::string where = Label(rel) + ":overrides." + target;
    GameObject* go = &placed;
    if (!path.empty() && path != ".") {
      eng::Transform* found = placed.GetTransform()->Find(path);
      if (!found) {
        _problems.Error(where, "no object \"" + path + "\" in the placed prefab");
        return;
      }
      go = found->GetGameObject();
    }
    const std::string label = JoinPath(rel, path == "." ? std::string() : path);
    if (typeName.empty()) {
      ApplyMembers(*go, value, Label(label));
      bool active = true;
      // The placed object is left out because Node() settles its flag from the node's own "active"
      // once the overrides are done.
      if (value["active"].IsBool() && value["active"].Read(active) && go != &placed)
        go->SetActive(active);
      // References are resolved after the build, so they have to use the new name.
      if (value["name"].IsString()) go->SetName(value["name"].Get(std::string()));
      return;
    }
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    if (!info || !info->IsComponent()) {
      _problems.Error(where, "unknown component type \"" + typeName + "\"");
      return;
    }
    // An override changes only what the prefab has; a missing component is reported and not added.
    eng::Component* c = info->FindComponent(*go);
    if (!c) {
      _problems.Error(where, "no " + typeName + " on \"" + go->Name() + "\"");
      return;
    }
    // Partial, because the component already holds the values the prefab gave it.
    ReadInto(*info, info->FromComponent(c), value, Label(label) + ":" + typeName, true);
  }

  const NodeTree& _tree;
  Linker& _linker;
  JsonReader _problems;            // "prefabs/P.json: Body:SpriteRenderer.color: ..."
  JsonReader _quiet{{}, nullptr};  // for what the check at load reported already
};

}  // namespace

// The data must not change after this: _nested is keyed by the addresses of nodes inside it.
NodeTree::NodeTree(Json data, std::string label, bool isScene, std::string defaultRootName,
                   std::vector<std::string>& problems)
    : _data(std::make_unique<Json>(std::move(data))), _label(std::move(label)), _isScene(isScene) {
  // The reader has no label, so load problems carry only the path within the file and callers can
  // add the file name themselves.
  JsonReader reader({}, &problems);
  const JsonCursor root = reader.Root(*_data);
  if (!isScene) {
    // Must be set before Scan(), which uses it in messages about the root.
    _rootName = root["name"].IsString() ? root["name"].Get(std::string()) : defaultRootName;
    Scan(*_data, {}, true, reader);
    return;
  }
  root.OnlyFields({"type", "objects"});
  // Root objects are scanned as ordinary nodes, so "type" is accepted on the scene file but not on
  // an object in it.
  const JsonCursor objects = root["objects"];
  if (!objects.ExpectList()) return;
  for (const JsonCursor& object : objects.Elements())
    Scan(object.Value(), NodeName(object), false, reader);
}

NodeTree::~NodeTree() = default;

// Null both for a node that places no prefab and for one whose prefab did not resolve.
std::shared_ptr<Prefab> NodeTree::NestedAt(const Json* node) const {
  auto it = _nested.find(node);
  return it == _nested.end() ? nullptr : it->second;
}

// Checks one node and, through recursion, everything below it. Problems are collected and the scan
// goes on where it can, so one load reports as many as possible. Besides reporting, it fills
// _nested for the build.
void NodeTree::Scan(const Json& json, const std::string& rel, bool isRoot, JsonReader& reader) {
  const JsonCursor node = reader.Root(json, (rel.empty() ? _rootName : rel) + ":");
  if (!node.ExpectObject()) return;
  node.OnlyFields(isRoot ? std::span<const std::string_view>(kRootMembers)
                         : std::span<const std::string_view>(kNodeMembers));
  // An absent member is fine; one of the wrong kind is reported with what it should be.
  auto expect = [&](const char* member, bool (JsonCursor::*is)() const, const char* what) {
    const JsonCursor m = node[member];
    if (m.Exists() && !(m.*is)()) m.MustBe(what);
  };
  expect("name", &JsonCursor::IsString, "a string");
  expect("tag", &JsonCursor::IsString, "a string");
  expect("active", &JsonCursor::IsBool, "true or false");
  expect("transform", &JsonCursor::IsObject, "an object with position, rotation, scale");
  expect("rectTransform", &JsonCursor::IsObject, "an object");
  expect("components", &JsonCursor::IsList, "a list of components");
  expect("children", &JsonCursor::IsList, "a list of objects");
  expect("overrides", &JsonCursor::IsObject, "an object keyed by path");
  // Read only so that a bad layer is reported; the value itself is dropped.
  int layer = 0;
  node["layer"].Read(layer);

  for (const JsonCursor& entry : node["components"].Elements()) {
    if (!entry.ExpectObject()) continue;
    const JsonCursor type = entry["type"];
    std::string typeName;
    if (!type.Require(typeName)) continue;
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    if (!info)
      type.Fail("unknown component type \"" + typeName + "\"");
    else if (!info->IsComponent())
      type.Fail("\"" + typeName + "\" is not a component type");
  }

  const JsonCursor prefab = node["prefab"];
  if (prefab.Exists()) {
    if (!prefab.IsString()) {
      prefab.MustBe("a prefab id");
    } else {
      auto asset =
          ResolveAssetRef(prefab.Get(std::string()), &AcceptsAsset<Prefab>, "Prefab", &prefab);
      // The cast relies on AcceptsAsset<Prefab> having been passed to the resolve call. A prefab
      // that did not resolve is not stored, so the build skips this node along with its children.
      if (asset) _nested[&json] = std::static_pointer_cast<Prefab>(asset);
    }
  }

  const JsonCursor overrides = node["overrides"];
  if (overrides.IsObject()) {
    if (!prefab.Exists()) overrides.Fail("only a node that places a prefab has overrides");
    for (const auto& [target, value] : overrides.Members()) {
      if (!value.ExpectObject()) continue;
      auto [path, typeName] = SplitTarget(std::string(target));
      if (typeName.empty()) {
        // No type in the key means the entry sets members of the object itself, so there is no
        // component type to check.
        value.OnlyFields(kOverrideMembers);
        continue;
      }
      // Only the type is checked here. Whether the path and the component exist is found out in
      // Builder::Override(), once the prefab is built.
      const TypeInfo* info = TypeRegistry::FindByName(typeName);
      if (!info || !info->IsComponent()) value.Fail("unknown component type \"" + typeName + "\"");
    }
  }

  for (const JsonCursor& child : node["children"].Elements())
    Scan(child.Value(), JoinPath(rel, NodeName(child)), false, reader);
}

// Returns the roots that could be built, inactive and linked, each with the flag the caller should
// apply. Problems are appended to the given list, which is not cleared first.
std::vector<NodeTree::Built> NodeTree::BuildInactive(Transform* parent,
                                                     std::vector<std::string>* problems) const {
  std::vector<std::string> local;
  // With no list given, problems are collected in `local` and dropped.
  std::vector<std::string>& sink = problems ? *problems : local;
  std::vector<Built> built;
  // Starts without roots, since they are known only after the build.
  Linker linker({}, _isScene);
  Builder builder(*this, linker, sink);
  if (!_isScene) {
    bool active = true;
    if (GameObject* go = builder.Node(*_data, parent, {}, true, active))
      built.push_back({go, active});
  } else {
    JsonReader quiet({}, nullptr);  // the scene was checked at load
    // A root that cannot be built is left out and the rest go on, so the result may be shorter
    // than "objects".
    for (const JsonCursor& root : quiet.Root(*_data)["objects"].Elements()) {
      bool active = true;
      if (GameObject* go = builder.Node(root.Value(), parent, NodeName(root), true, active))
        built.push_back({go, active});
    }
  }
  // Linking waits for all roots, so an object in the first root can refer to "Board/Slot1" even
  // when Board comes later in the list.
  std::vector<GameObject*> roots;
  for (auto& b : built) roots.push_back(b.object);
  linker.SetRoots(std::move(roots));
  JsonReader linkProblems(_label, &sink);
  linker.Resolve(linkProblems);
  return built;
}

// --- loaders
// -----------------------------------------------------------------------------------------

LoadResult LoadPrefabAsset(const AssetSource& source) {
  // For the id "prefabs/Ball", messages are labelled "prefabs/Ball.json" and a root without a name
  // is called "Ball".
  LoadResult result;
  result.asset =
      MakePrefab(source.data, source.id + ".json", LastSegment(source.id), result.problems);
  return result;
}

// Needs no default name, because a scene has no single root to give it to.
LoadResult LoadSceneAsset(const AssetSource& source) {
  LoadResult result;
  result.asset = MakeSceneAsset(source.data, source.id + ".json", result.problems);
  return result;
}

}  // namespace eng::detail
