#pragma once
// The object trees of prefabs and scenes: checked once at load (structure, component types,
// placed prefabs), built into live objects as often as asked.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/AssetDatabase.h"

namespace eng {
class GameObject;
class JsonReader;
class Transform;
class Prefab;
class SceneAsset;
}  // namespace eng

namespace eng::detail {

class NodeTree {
 public:
  // `data` is the whole file. A prefab's tree has one root (the file itself); a scene's roots are
  // its "objects". Structural problems go to `problems`, unprefixed ("Body:tag: must be a string,
  // got 3").
  NodeTree(Json data, std::string label, bool isScene, std::string defaultRootName,
           std::vector<std::string>& problems);
  ~NodeTree();

  const Json& Data() const { return *_data; }
  const std::string& Label() const { return _label; }  // "prefabs/Ball.json"
  bool IsScene() const { return _isScene; }
  const std::string& RootName() const { return _rootName; }

  struct Built {
    GameObject* object;
    bool active;  // the authored flag, to apply once everything is linked
  };
  // Builds every root under `parent` (the active scene when null), each left inactive, with its
  // references linked. Problems are prefixed with the label.
  std::vector<Built> BuildInactive(Transform* parent, std::vector<std::string>* problems) const;

  std::shared_ptr<Prefab> NestedAt(const Json* node) const;

 private:
  // Reports what is malformed in `node` and loads the prefabs it places.
  void Scan(const Json& node, const std::string& rel, bool isRoot, JsonReader& reader);

  std::unique_ptr<Json> _data;
  std::string _label;
  bool _isScene;
  std::string _rootName;
  std::unordered_map<const Json*, std::shared_ptr<Prefab>> _nested;
};

// Problems are unprefixed (the database names the file).
std::shared_ptr<Prefab> MakePrefab(const Json& data, std::string label, std::string defaultName,
                                   std::vector<std::string>& problems);
std::shared_ptr<SceneAsset> MakeSceneAsset(const Json& data, std::string label,
                                           std::vector<std::string>& problems);

LoadResult LoadPrefabAsset(const AssetSource& source);
LoadResult LoadSceneAsset(const AssetSource& source);

}  // namespace eng::detail
