/*
 * Lists a scene's living roots in order, and defines the destructor where GameObject is complete.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace eng {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (auto& r : _roots)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

}  // namespace eng
