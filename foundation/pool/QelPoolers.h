#pragma once
// The scene side of the object pool: every clone ever made of each template, in order of
// creation, and the parking root of each template (a child of the pooler named template name +
// "_Pool"). A clone is free exactly when its own active flag is off, however it got there.
// Game code goes through QelPool; this component holds the lists.
//
// Each clone carries a spawn generation, raised every time the pool hands it out again, so a
// delayed return asked by one user never returns the clone from the next user.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace ropefall {

class QelPoolers : public SceneObjectSingleton<QelPoolers> {
 public:
  static constexpr const char* _SUFFIX = "_Pool";

  QelPoolers() = default;
  // A clone starts with empty lists: the clones and roots belong to the original.
  QelPoolers(const QelPoolers& other) : SceneObjectSingleton(other) {}
  QelPoolers& operator=(const QelPoolers&) = delete;

  void Awake() override;

  // A clone of `prefab` under `parent` (the template's root when null or destroyed). A reused
  // clone keeps its world position while it moves, then sits at local (0, 0, 0) when a parent
  // was given; a new one is instantiated with `worldPositionStays`. A null or destroyed
  // template gives null.
  eng::GameObject* Spawn(eng::GameObject* prefab, eng::Transform* parent, bool worldPositionStays);
  // The same, placed at a world position and rotation (degrees); `worldPositionStays` is unused.
  eng::GameObject* Spawn(eng::GameObject* prefab, eng::Vec3 position, float rotation,
                         eng::Transform* parent, bool worldPositionStays);
  // Typed forms: the template is a component; the result is the clone's component of type T.
  // Without a position a reused clone is activated first and then, with a parent, put at the
  // world origin with no rotation.
  template <class T>
  T* Spawn(T* prefab, eng::Transform* parent, bool worldPositionStays);
  template <class T>
  T* Spawn(T* prefab, eng::Vec3 position, float rotation, eng::Transform* parent);

  // Parks a clone under its template's root and deactivates it; anything else is only
  // deactivated. Null or destroyed objects are ignored.
  void DeSpawn(eng::GameObject* clone);
  // After `timeDelay` seconds of scaled time (at once for 0 or less). Skipped when the clone was
  // destroyed, or handed out again, before it fires.
  void DeSpawn(eng::GameObject* clone, float timeDelay);
  // Deactivates every clone of the template and parks it, in use or not.
  void DeSpawnAll(eng::GameObject* prefab);

  template <class T>
  void DeSpawn(T* clone);
  // Always through a delayed call (also for 0), counted in unscaled time.
  template <class T>
  void DeSpawn(T* clone, float timeDelay);
  template <class T>
  void DeSpawnAll(T* prefab);

  // Takes the clone out of its list and destroys it (at the end of the frame); an object no
  // list holds is left alone.
  void DestroyObject(eng::GameObject* clone);
  // Takes the component's object out of its list and destroys that component only.
  template <class T>
  void DestroyObject(T* clone);

  // The template whose list holds `clone`, or null (also when that template was destroyed).
  eng::GameObject* GetKeyFromClone(const eng::GameObject* clone) const;

  // How many times `clone` was handed out again after its creation; 0 for objects no list holds.
  uint64_t SpawnGeneration(const eng::GameObject* clone) const;
  // The template's parking root, or null before its first spawn.
  eng::Transform* RootOf(const eng::GameObject* prefab) const;
  // The template's live clones in order of creation (empty before its first spawn).
  std::vector<eng::GameObject*> ClonesOf(const eng::GameObject* prefab) const;

  // No authored fields; registered so that scenes can carry the pooler by name.
  static void Reflect(eng::TypeBuilder<QelPoolers>&) {}

 private:
  enum class SpawnForm { Plain, Placed, Typed };
  struct ClonePool {
    eng::Ref<eng::GameObject> prefab;
    std::vector<eng::Ref<eng::GameObject>> clones;
  };
  struct CloneInfo {
    size_t pool = 0;
    uint64_t generation = 0;
  };
  using Key = const eng::detail::ObjectControl*;
  static Key KeyOf(const eng::Object* object) { return object->Control().get(); }

  eng::GameObject* SpawnClone(eng::GameObject* prefab, eng::Transform* parent,
                              bool worldPositionStays, SpawnForm form, eng::Vec3 position,
                              float rotation);
  // The pool of `prefab`, made (with its root) on the first spawn.
  size_t PoolFor(eng::GameObject* prefab, bool& created);
  const ClonePool* FindPool(const eng::GameObject* prefab) const;
  const CloneInfo* FindClone(const eng::GameObject* clone) const;
  // The root of a pool, made again if something destroyed it.
  eng::Transform* Root(size_t pool);
  eng::Transform* CacheTrs();
  // The first free clone of the pool; destroyed entries met on the way are dropped.
  eng::GameObject* TakeFree(size_t pool);
  void Forget(size_t pool, const eng::GameObject* clone);
  void DeSpawnLater(eng::GameObject* clone, float delay, bool unscaled);
  void DeactivateAndPark(eng::GameObject* clone);

  // Every clone of each template, in order of each template's first spawn.
  std::vector<ClonePool> _objectPools;
  // The parking root of each template, by the template's identity.
  std::unordered_map<Key, eng::Ref<eng::Transform>> _parentPools;
  std::unordered_map<Key, size_t> _poolIndex;
  std::unordered_map<Key, CloneInfo> _cloneIndex;
  eng::Ref<eng::Transform> _cacheTrs;
};

// ============================================================================================
// Implementation of the templates.

template <class T>
T* QelPoolers::Spawn(T* prefab, eng::Transform* parent, bool worldPositionStays) {
  static_assert(std::is_base_of_v<eng::Component, T>, "a typed template is a component");
  eng::GameObject* clone = SpawnClone(prefab ? prefab->GetGameObject() : nullptr, parent,
                                      worldPositionStays, SpawnForm::Typed, {}, 0);
  return clone ? clone->GetComponent<T>() : nullptr;
}

template <class T>
T* QelPoolers::Spawn(T* prefab, eng::Vec3 position, float rotation, eng::Transform* parent) {
  static_assert(std::is_base_of_v<eng::Component, T>, "a typed template is a component");
  eng::GameObject* clone = SpawnClone(prefab ? prefab->GetGameObject() : nullptr, parent, false,
                                      SpawnForm::Placed, position, rotation);
  return clone ? clone->GetComponent<T>() : nullptr;
}

template <class T>
void QelPoolers::DeSpawn(T* clone) {
  static_assert(std::is_base_of_v<eng::Component, T>, "a typed clone is a component");
  if (clone && clone->IsAlive()) DeactivateAndPark(clone->GetGameObject());
}

template <class T>
void QelPoolers::DeSpawn(T* clone, float timeDelay) {
  static_assert(std::is_base_of_v<eng::Component, T>, "a typed clone is a component");
  if (clone && clone->IsAlive()) DeSpawnLater(clone->GetGameObject(), timeDelay, true);
}

template <class T>
void QelPoolers::DeSpawnAll(T* prefab) {
  static_assert(std::is_base_of_v<eng::Component, T>, "a typed template is a component");
  if (prefab && prefab->IsAlive()) DeSpawnAll(prefab->GetGameObject());
}

template <class T>
void QelPoolers::DestroyObject(T* clone) {
  static_assert(std::is_base_of_v<eng::Component, T>, "a typed clone is a component");
  if (!clone || !clone->IsAlive()) return;
  const CloneInfo* info = FindClone(clone->GetGameObject());
  if (!info) return;
  Forget(info->pool, clone->GetGameObject());
  eng::Destroy(clone);
}

}  // namespace ropefall
