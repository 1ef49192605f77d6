#pragma once
// A component: a piece of state and behaviour attached to one GameObject, owned by it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* GetGameObject() const { return _gameObject; }
  Transform* GetTransform() const;
  const std::string& Tag() const;

  // Shortcuts to the owning object's components.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  bool IsBehaviour() const { return _isBehaviour; }
  // A world renderer (engine/render's Renderer). The render system walks every component of
  // every object each frame; this tells renderers apart without a dynamic_cast.
  bool IsRenderer() const { return _isRenderer; }

 protected:
  Component() = default;
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Renderer;
  friend struct ObjectOps;
  friend struct CloneBuilder;
  friend class Transform;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  GameObject* _gameObject = nullptr;
  CloneFn _clone = nullptr;
  bool _isBehaviour = false;
  bool _isRenderer = false;
};

}  // namespace eng
