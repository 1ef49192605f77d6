#pragma once
// A reference to a stored template (a prefab in the content catalogue) that carries a component
// of type T. The view framework loads popup and screen templates through it.
//
//   ComponentReference<SettingsPopup> ref("prefabs/Popups/SettingsPopup");
//   auto op = ref.LoadAssetAsync();
//   op.OnCompleted([](const ComponentOperation<SettingsPopup>& done) {
//     if (done.Succeeded() && done.Result()) ...;   // the template's component
//   });
//
// Every operation completes on a later frame. A template that cannot be loaded completes it as
// failed with the error "Opera Result Null" and a null result; a template without a T succeeds
// with a null result. A loaded template is built once per id, inactive, under a hidden root that
// survives scene loads, so its components never wake; instances are clones of it or fresh
// builds of the prefab. Searches that include inactive objects (FindObjectOfType(true), and so a
// SceneObjectSingleton's first lookup) can see a template's components: keep scene managers off
// view templates. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/content/AssetReference.h"

namespace ropefall {

namespace detail {

inline constexpr const char* kOperaResultNull = "Opera Result Null";

enum class ComponentOpKind { Load, InstantiateAt, InstantiateUnder };
using ComponentFinder = eng::Component* (*)(eng::GameObject&);

struct ComponentOpState {
  ComponentOpKind kind = ComponentOpKind::Load;
  bool done = false;
  bool succeeded = false;
  std::string error;
  eng::Ref<eng::Component> result;
  eng::Ref<eng::GameObject> instance;  // made by this operation (instantiate kinds only)
  eng::AssetHandle<eng::Prefab> prefab;
};

struct ComponentOpRequest {
  ComponentOpKind kind = ComponentOpKind::Load;
  ComponentFinder find = nullptr;
  eng::Vec3 position;
  float rotation = 0;
  eng::Ref<eng::Transform> parent;
  bool parentGiven = false;
  bool worldSpace = false;
};

std::shared_ptr<ComponentOpState> StartComponentOp(const std::string& id,
                                                   ComponentOpRequest request);
void WhenComponentOpDone(const std::shared_ptr<ComponentOpState>& state,
                         std::function<void()> callback);
void ReleaseComponentOp(const std::shared_ptr<ComponentOpState>& state);
// The hidden template of a loaded prefab id (tests); null before its first load.
eng::GameObject* ComponentTemplate(const std::string& id);
// The hidden template of `id`, built now when it is not yet.
eng::GameObject* BuildTemplate(const std::string& id, const eng::Prefab& prefab);

}  // namespace detail

// The template object of a prefab for the pool (QelPool::Spawn clones it): the same hidden,
// never-woken template the loads above use, built at the first call, synchronously. Null when
// the reference is empty or the prefab does not load (logged by the reference).
eng::GameObject* TemplateOf(const eng::AssetRef<eng::Prefab>& prefab);

// The outcome of one load or instantiation; copies share it.
template <class T>
class ComponentOperation {
 public:
  ComponentOperation() = default;
  explicit ComponentOperation(std::shared_ptr<detail::ComponentOpState> state)
      : _state(std::move(state)) {}

  bool IsValid() const { return static_cast<bool>(_state); }
  bool IsDone() const { return _state && _state->done; }
  bool Succeeded() const { return _state && _state->succeeded; }
  // "Opera Result Null" when the template could not be had; empty otherwise.
  const std::string& Error() const {
    static const std::string none;
    return _state ? _state->error : none;
  }
  // The component once completed; null before, on failure, when the object carries no T, or
  // once the object is gone.
  T* Result() const { return _state ? dynamic_cast<T*>(_state->result.Get()) : nullptr; }
  // Runs once, on the main thread, on a frame after the request (registered after completion:
  // on the next frame). Dropped when the operation is released first.
  void OnCompleted(std::function<void(const ComponentOperation<T>&)> callback) const {
    if (!_state || !callback) return;
    detail::WhenComponentOpDone(_state, [self = *this, cb = std::move(callback)] { cb(self); });
  }

  const std::shared_ptr<detail::ComponentOpState>& State() const { return _state; }

 private:
  std::shared_ptr<detail::ComponentOpState> _state;
};

template <class T>
class ComponentReference : public AssetReference {
 public:
  using AssetReference::AssetReference;

  // Loads the template and completes with its T.
  ComponentOperation<T> LoadAssetAsync() const { return Start(detail::ComponentOpRequest{}); }

  // A new instance with its root at a world position and rotation (degrees) under `parent`
  // (the active scene's root when null). A parent destroyed before completion fails it.
  ComponentOperation<T> InstantiateAsync(eng::Vec3 position, float rotation,
                                         eng::Transform* parent = nullptr) const {
    detail::ComponentOpRequest r;
    r.kind = detail::ComponentOpKind::InstantiateAt;
    r.position = position;
    r.rotation = rotation;
    r.parent = parent;
    r.parentGiven = parent != nullptr;
    return Start(std::move(r));
  }
  // A new instance under `parent`, its authored transform taken as local, or as world when
  // `instantiateInWorldSpace`.
  ComponentOperation<T> InstantiateAsync(eng::Transform* parent,
                                         bool instantiateInWorldSpace = false) const {
    detail::ComponentOpRequest r;
    r.kind = detail::ComponentOpKind::InstantiateUnder;
    r.parent = parent;
    r.parentGiven = parent != nullptr;
    r.worldSpace = instantiateInWorldSpace;
    return Start(std::move(r));
  }

  // Destroys the instance an instantiation made (a loaded template is left alone), then releases
  // the operation's hold on the template; a pending operation never completes.
  void ReleaseInstance(ComponentOperation<T>& op) const { detail::ReleaseComponentOp(op.State()); }

  // Editor filters: an object that carries a T qualifies; a path never does.
  bool ValidateAsset(const eng::GameObject* obj) const {
    return obj && obj->GetComponent<T>() != nullptr;
  }
  bool ValidateAsset(const std::string& path) const {
    (void)path;
    return false;
  }

 private:
  ComponentOperation<T> Start(detail::ComponentOpRequest request) const {
    static_assert(std::is_base_of_v<eng::Component, T>,
                  "ComponentReference<T> needs a component type");
    request.find = [](eng::GameObject& go) -> eng::Component* { return go.GetComponent<T>(); };
    return ComponentOperation<T>(detail::StartComponentOp(RuntimeKey(), std::move(request)));
  }
};

}  // namespace ropefall
