/*
 * Guards the way into the pool: the calls that take a template or a clone refuse unusable
 * arguments, then fetch QelPoolers::Instance() and hand over the work. When there is no instance,
 * spawns give null and returns do nothing.
 */
#include "foundation/pool/QelPool.h"

namespace ropefall {

eng::GameObject* QelPool::Spawn(eng::GameObject* prefab, eng::Transform* parent,
                                bool worldPositionStays) {
  // Tested before Instance(), so an unusable template does not cause a pooler to be made.
  if (!prefab || !prefab->IsAlive()) return nullptr;
  QelPoolers* pooler = QelPoolers::Instance();
  return pooler ? pooler->Spawn(prefab, parent, worldPositionStays) : nullptr;
}

eng::GameObject* QelPool::Spawn(eng::GameObject* prefab, eng::Vec3 position, float rotation,
                                eng::Transform* parent, bool worldPositionStays) {
  if (!prefab || !prefab->IsAlive()) return nullptr;
  QelPoolers* pooler = QelPoolers::Instance();
  return pooler ? pooler->Spawn(prefab, position, rotation, parent, worldPositionStays) : nullptr;
}

void QelPool::DeSpawn(eng::GameObject* clone) {
  if (!clone || !clone->IsAlive()) return;
  if (QelPoolers* pooler = QelPoolers::Instance()) pooler->DeSpawn(clone);
}

void QelPool::DeSpawn(eng::GameObject* clone, float delay) {
  if (!clone || !clone->IsAlive()) return;
  if (QelPoolers* pooler = QelPoolers::Instance()) pooler->DeSpawn(clone, delay);
}

void QelPool::DeSpawn(eng::Component* clone, float delay) {
  // The plain delayed return (scaled time, at once for 0), like the object form.
  if (!clone || !clone->IsAlive() || !clone->GetGameObject()) return;
  if (QelPoolers* pooler = QelPoolers::Instance()) pooler->DeSpawn(clone->GetGameObject(), delay);
}

// Only null is refused here: QelPoolers finds the list by the template's identity, without asking
// whether it is alive.
void QelPool::DeSpawnAll(eng::GameObject* prefab) {
  if (!prefab) return;
  if (QelPoolers* pooler = QelPoolers::Instance()) pooler->DeSpawnAll(prefab);
}

// A clone on its first use also gives 0, so 0 does not tell it apart from a foreign object.
uint64_t QelPool::SpawnGenerationOf(const eng::GameObject* clone) {
  const QelPoolers* pooler = QelPoolers::Instance();
  return pooler ? pooler->SpawnGeneration(clone) : 0;
}

}  // namespace ropefall
