/*
 * Owns its root objects through unique_ptr, while the classes named as friends can edit the list
 * directly; the accessors hand out non-owning pointers.
 */
#pragma once
// A loaded scene: an ordered list of root objects.

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  // Defined in Scene.cpp, because destroying _roots needs the full GameObject type, only declared
  // here.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  bool IsLoaded() const { return _loaded; }
  int RootCount() const { return static_cast<int>(_roots.size()); }
  GameObject* RootAt(int index) const { return _roots[static_cast<size_t>(index)].get(); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend struct ObjectOps;
  friend struct CloneBuilder;

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
  bool _loaded = true;
};

}  // namespace eng
