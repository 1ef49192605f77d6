#pragma once
// A prefab: a JSON tree of objects with components, loaded from content/prefabs/ (any id works)
// and built into fresh, independent live objects on every Instantiate.
//
//   { "type": "Prefab", "name": "Cannon", "tag": "Enemy", "layer": 2, "active": true,
//     "transform": { "position": [0, 1], "rotation": 0, "scale": [1, 1] },
//     "components": [ { "type": "CannonView", "barrel": "Body/Gun", "sprite":
//     "Body/Gun:SpriteRenderer" } ], "children": [
//       { "name": "Body", "children": [ { "name": "Gun", "components": [ { "type": "SpriteRenderer"
//       } ] } ] }, { "prefab": "prefabs/Ball", "name": "Ammo", "active": false,
//         "components": [ { "type": "SpriteRenderer", "color": "#ff0000" } ],
//         "overrides": { "Shine": { "active": false }, "Shine:SpriteRenderer": { "sortingOrder": 3
//         } } } ] }
//
// Node members: "name" (the root defaults to the file's name), "tag", "layer", "active",
// "transform" (local position, rotation in degrees, scale), "rectTransform" (stored on the
// component named by RectTransformComponent()), "components" (each names its registered type
// and sets fields), "children", and "comment" anywhere. A node with "prefab" places that prefab
// and may then override its root's members, add components or set fields of ones it has (by
// type), add children, and override descendants by path in "overrides" ("Path" for object
// members, "Path:Type" for component fields).
//
// References to objects and components inside the same tree are paths from the prefab's root
// ("Body/Gun", "Body/Gun:SpriteRenderer"; "" or "." is the root itself); a path in a placed
// prefab's own file is relative to that prefab. References to assets are ids.
//
// The tree is built inactive, every field and reference is set, and only then is the root made
// active, so Awake and OnEnable see a complete tree. Problems are logged with the file and the
// node, component and field ("prefabs/Cannon.json: Body/Gun:SpriteRenderer.color: ..."), once per
// prefab; what is broken is left out and the rest is built.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

namespace detail {
class NodeTree;
}

class Prefab : public Asset {
 public:
  // A prefab from JSON held in memory (tests, tools); `label` names it in problems.
  static std::shared_ptr<Prefab> FromJson(const Json& data, std::string label,
                                          std::vector<std::string>* problems);
  Prefab();
  ~Prefab() override;

  // Builds a fresh tree under `parent` (at the active scene's root when null), local transform
  // as authored. Null when nothing could be built.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // The same with the root placed at a world position and rotation (degrees).
  GameObject* Instantiate(Vec3 position, float rotation, Transform* parent = nullptr) const;
  template <class T>
  T* Instantiate(Transform* parent = nullptr) const;

  // Builds the tree without activating it, collects every problem, and destroys it again.
  std::vector<std::string> Check() const;

  const Json& Data() const;
  const std::string& Label() const;
  const std::string& RootName() const { return _rootName; }

  // The component type that takes a node's "rectTransform" block: a registered component type
  // name, the canvas toolkit's RectTransform unless set otherwise.
  static const std::string& RectTransformComponent();
  static void SetRectTransformComponent(std::string typeName);

  // Engine side.
  const detail::NodeTree& Tree() const { return *_tree; }
  // Builds the tree inactive; `active` receives the root's authored active flag.
  GameObject* BuildInactive(Transform* parent, bool& active,
                            std::vector<std::string>* problems) const;

 private:
  friend struct PrefabAccess;
  std::unique_ptr<detail::NodeTree> _tree;
  std::string _rootName;
  mutable bool _reported = false;
};

// Checks of built prefabs that only the game can make (a unit template that lacks a state it
// will be sent into): Prefab::Check, and so the content check, runs every registered check on
// the tree it built (inactive) and reports its problems with the prefab's file. A problem
// names the node and field ("Attack:BaseAttackState.animName: ..."). A check is kept until
// removed; it must not throw and must not change the tree.
using PrefabCheck = std::function<void(const GameObject& root, std::vector<std::string>& problems)>;
using PrefabCheckId = uint64_t;
PrefabCheckId AddPrefabCheck(PrefabCheck check);
void RemovePrefabCheck(PrefabCheckId id);
// Runs the registered checks on `root`; the problems are unprefixed.
std::vector<std::string> RunPrefabChecks(const GameObject& root);

}  // namespace eng

template <class T>
T* eng::Prefab::Instantiate(Transform* parent) const {
  GameObject* root = Instantiate(parent);
  return root ? root->GetComponent<T>() : nullptr;
}
