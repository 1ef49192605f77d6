#pragma once
// A scene object: name, tag, layer, its own active flag, a Transform and components. The scene
// owns root objects; an object owns its children and its components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an active object in the active scene, or under `parent` when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  Transform* GetTransform() const { return _transform; }
  Scene* GetScene() const { return _scene; }

  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  // Runs Awake/OnEnable or OnDisable of everything affected before it returns. Inside a callback
  // of an activation under way, objects that walk has yet to reach are left to it.
  void SetActive(bool value);

  // Adds a component; Awake and OnEnable run at once when the object is active (or when the
  // activation under way reaches the object).
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first from this object, children in order. Inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  int ComponentCount() const { return static_cast<int>(_components.size()); }
  Component* ComponentAt(int index) const { return _components[static_cast<size_t>(index)].get(); }

  // Children in order (the transform's view of them).
  int ChildCount() const { return static_cast<int>(_children.size()); }
  GameObject* ChildAt(int index) const { return _children[static_cast<size_t>(index)].get(); }
  GameObject* ParentObject() const { return _parent; }
  // Its place among its parent's children (its scene's roots at the top), in constant time
  // while no sibling before it moves or leaves.
  int SiblingIndex() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend struct ObjectOps;
  friend struct CloneBuilder;

  explicit GameObject(std::string name);
  GameObject(const GameObject& other);  // copies flags, tag and layer, not children or components

  Component* AddComponentInternal(std::unique_ptr<Component> component);

  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
  Transform* _transform = nullptr;
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  // Its behaviours were taken through activation (Awake/OnEnable) and not yet through
  // deactivation. Trails ActiveInHierarchy() only while a walk over the tree is under way.
  bool _activated = false;
  bool _destroyQueued = false;
  mutable size_t _siblingIndex = 0;  // a guess, checked on use
};

// --- lifetime -------------------------------------------------------------------------------

// Destroys an object (with its children) or a component at the end of the frame. It reads as
// missing at once. Destroying the Transform is refused; null or already destroyed is ignored.
void Destroy(Object* object);
// Right now; only for engine code and tests outside any engine callback of the object itself.
void DestroyImmediate(Object* object);
// Keeps a root object (moving it to the root if needed) across single-mode scene loads.
void DontDestroyOnLoad(GameObject* object);

// Clones a live object tree with its components' state. References inside the tree point at
// the clones. Awake/OnEnable of the clone run before this returns (when it is active).
// A component whose type cannot be copied (no copy constructor) is left out of the clone with a
// warning: references to it inside the tree read null on the clone, and the component form of
// Instantiate given such a component clones its object and returns null.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation,
                        Transform* parent = nullptr);
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Vec3 position, float rotation, Transform* parent = nullptr);

// --- finds over every loaded scene, in hierarchy order ---------------------------------------

GameObject* FindGameObject(std::string_view name);  // active objects only, by name or path "A/B"
GameObject* FindWithTag(std::string_view tag);      // active objects only
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ============================================================================================
// Implementation of the templates.

namespace detail {
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& source) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(source));
  } else {
    return nullptr;
  }
}
void VisitObjects(const GameObject* root, bool includeInactive, bool (*visit)(GameObject*, void*),
                  void* context);
void VisitLoadedRoots(bool (*visit)(GameObject*, void*), void* context);
// Clones the object of `original` and returns the clone of `original` itself.
Component* InstantiateComponent(const Component* original, Transform* parent,
                                bool worldPositionStays);
Component* InstantiateComponent(const Component* original, Vec3 position, float rotation,
                                Transform* parent);
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  static_cast<Component*>(raw)->_clone = &detail::CloneComponent<T>;
  AddComponentInternal(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : _components)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : _components)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  struct Ctx {
    T* found = nullptr;
  } ctx;
  detail::VisitObjects(
      this, includeInactive,
      [](GameObject* go, void* p) {
        auto* c = static_cast<Ctx*>(p);
        c->found = go->GetComponent<T>();
        return c->found == nullptr;
      },
      &ctx);
  return ctx.found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::VisitObjects(
      this, includeInactive,
      [](GameObject* go, void* p) {
        for (T* t : go->GetComponents<T>()) static_cast<std::vector<T*>*>(p)->push_back(t);
        return true;
      },
      &out);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->_parent) {
    if (!includeInactive && !go->ActiveInHierarchy()) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T, class>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
  return static_cast<T*>(detail::InstantiateComponent(original, parent, worldPositionStays));
}

template <class T, class>
T* Instantiate(const T* original, Vec3 position, float rotation, Transform* parent) {
  return static_cast<T*>(detail::InstantiateComponent(original, position, rotation, parent));
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  struct Ctx {
    T* found = nullptr;
    bool inactive;
  } ctx{nullptr, includeInactive};
  detail::VisitLoadedRoots(
      [](GameObject* root, void* p) {
        auto* c = static_cast<Ctx*>(p);
        c->found = root->GetComponentInChildren<T>(c->inactive);
        return c->found == nullptr;
      },
      &ctx);
  return ctx.found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  struct Ctx {
    std::vector<T*> out;
    bool inactive;
  } ctx{{}, includeInactive};
  detail::VisitLoadedRoots(
      [](GameObject* root, void* p) {
        auto* c = static_cast<Ctx*>(p);
        for (T* t : root->GetComponentsInChildren<T>(c->inactive)) c->out.push_back(t);
        return true;
      },
      &ctx);
  return ctx.out;
}

}  // namespace eng
