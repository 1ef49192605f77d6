#pragma once
// The object pool every caller uses: short-lived objects are taken with Spawn and given back
// with DeSpawn, never destroyed. Stateless; each call goes to QelPoolers::Instance() (made
// empty in the scene when missing). Null or destroyed templates and clones are ignored, and
// Spawn gives null for them.

#include <cstdint>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/pool/QelPoolers.h"

namespace ropefall {

class QelPool {
 public:
  QelPool() = delete;

  // A free clone of `prefab` (or a new one) made active under `parent`, or under the
  // template's pool root when `parent` is null. With a parent a reused clone sits at local
  // (0, 0, 0). The clone's OnEnable has run when this returns.
  static eng::GameObject* Spawn(eng::GameObject* prefab, eng::Transform* parent = nullptr,
                                bool worldPositionStays = false);
  // The same, placed at a world position and rotation (degrees); `worldPositionStays` is unused.
  static eng::GameObject* Spawn(eng::GameObject* prefab, eng::Vec3 position, float rotation,
                                eng::Transform* parent = nullptr, bool worldPositionStays = false);
  // Typed forms: the template is a component, the result the clone's component of type T.
  template <class T>
  requires std::is_base_of_v<eng::Component, T>
  static T* Spawn(T* prefab, eng::Transform* parent = nullptr, bool worldPositionStays = false);
  template <class T>
  requires std::is_base_of_v<eng::Component, T>
  static T* Spawn(T* prefab, eng::Vec3 position, float rotation, eng::Transform* parent = nullptr);

  // Returns the clone at once: parked under its pool root and deactivated. An object the pool
  // did not make is only deactivated and stays where it is.
  static void DeSpawn(eng::GameObject* clone);
  // After `delay` seconds of scaled time (at once for 0 or less). The return is dropped when
  // the clone is destroyed, or handed out again by the pool, before the delay ends.
  static void DeSpawn(eng::GameObject* clone, float delay);
  // The component's object, as above.
  static void DeSpawn(eng::Component* clone, float delay);
  // Returns every clone of the template, in use or not.
  static void DeSpawnAll(eng::GameObject* prefab);

  // How often the pool has handed `clone` out; a timed return remembers it and applies only if
  // the clone was not returned and spawned again meanwhile. 0 for objects the pool did not make.
  static uint64_t SpawnGenerationOf(const eng::GameObject* clone);
};

template <class T>
requires std::is_base_of_v<eng::Component, T> T* QelPool::Spawn(T* prefab, eng::Transform* parent,
                                                                bool worldPositionStays) {
  if (!prefab || !prefab->IsAlive()) return nullptr;
  QelPoolers* pooler = QelPoolers::Instance();
  return pooler ? pooler->Spawn(prefab, parent, worldPositionStays) : nullptr;
}

template <class T>
requires std::is_base_of_v<eng::Component, T> T* QelPool::Spawn(T* prefab, eng::Vec3 position,
                                                                float rotation,
                                                                eng::Transform* parent) {
  if (!prefab || !prefab->IsAlive()) return nullptr;
  QelPoolers* pooler = QelPoolers::Instance();
  return pooler ? pooler->Spawn(prefab, position, rotation, parent) : nullptr;
}

}  // namespace ropefall
