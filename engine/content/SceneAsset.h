#pragma once
// A scene file: content/scenes/<Name>.json, a list of root objects written like prefab nodes.
//
//   { "type": "Scene", "objects": [ { "name": "Main Camera", "tag": "MainCamera",
//                                     "components": [ { "type": "Camera" } ] },
//                                   { "prefab": "prefabs/Ball", "transform": { "position": [0, 2] }
//                                   } ] }
//
// Every file under scenes/ is registered with the SceneManager under its name when the asset
// database binds to an engine, so SceneManager::LoadScene("Name") works, single or additive.
// References between objects are paths whose first part is a root's name ("Board/Slot1").

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"

namespace eng {

class Scene;
class GameObject;

namespace detail {
class NodeTree;
}

class SceneAsset : public Asset {
 public:
  static std::shared_ptr<SceneAsset> FromJson(const Json& data, std::string label,
                                              std::vector<std::string>* problems);
  SceneAsset();
  ~SceneAsset() override;

  // Builds the root objects into `scene`, activating them once all are built and linked.
  // Returns the roots built.
  std::vector<GameObject*> BuildInto(Scene& scene,
                                     std::vector<std::string>* problems = nullptr) const;
  // Builds the objects inactive into the active scene, collects every problem, destroys them.
  std::vector<std::string> Check() const;

  const Json& Data() const;
  const std::string& Label() const;

 private:
  friend struct SceneAccess;
  std::unique_ptr<detail::NodeTree> _tree;
  mutable bool _reported = false;
};

// Registers every file under <content root>/scenes/ with the current engine's SceneManager by its
// name (a name already registered, by code or earlier, is left alone). Returns how many it added.
int RegisterContentScenes();
// Registers one scene ("Main" for scenes/Main.json); false when its file does not exist.
bool RegisterContentScene(const std::string& name);

}  // namespace eng
