/*
 * Turns a static call into a flying volley: it finds the scene's instance, takes a spawner from
 * the pool through Place and hands it the icon and the kind of target. A call by reward kind first
 * looks up its icon and target in spawnItemInfos, then goes on through the overload that takes
 * them directly. The calls do nothing when the scene has no instance or the pool gives no spawner.
 */
#include "ui/effects/ItemMoveToDestinationSpawner.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

// Sets the world position first and then reads back the local one, so that x and y stay at the
// start point while the depth under the holder becomes 0. Returns null when the pool gives
// nothing, which callers must check.
ItemMoveSpawner* ItemMoveToDestinationSpawner::Place(ItemMoveSpawner* templ,
                                                     eng::Vec3 startPos) const {
  ItemMoveSpawner* spawner = QelPool::Spawn(templ, contentHolder.Get());
  if (!spawner) return nullptr;
  eng::Transform* t = spawner->GetTransform();
  t->SetPosition(startPos);
  const eng::Vec3 local = t->LocalPosition();
  t->SetLocalPosition({local.x, local.y, 0});
  return spawner;
}

void ItemMoveToDestinationSpawner::SpawnItems(SpawnItemType type, eng::Vec3 startPos) {
  ItemMoveToDestinationSpawner* me = Instance();
  if (!me) return;
  // The order of the entries matters: with two entries of the same kind only the first is used.
  for (const NeedSpawnItemInfo& info : me->spawnItemInfos) {
    if (info.itemType != type) continue;
    SpawnItems(info.itemTemplate.Get(), info.destinationType, startPos);
    return;
  }
}

void ItemMoveToDestinationSpawner::SpawnItems(eng::GameObject* iconTemplate,
                                              DestinationType destinationType, eng::Vec3 startPos) {
  ItemMoveToDestinationSpawner* me = Instance();
  if (!me) return;
  if (ItemMoveSpawner* spawner = me->Place(me->spawnerTemplate.Get(), startPos))
    spawner->SpawnItems(iconTemplate, destinationType);
}

void ItemMoveToDestinationSpawner::SpawnCountItemsSetModel(const std::string& model,
                                                           DestinationType destinationType,
                                                           int countSpawn, eng::Vec3 startPos) {
  ItemMoveToDestinationSpawner* me = Instance();
  if (!me) return;
  if (ItemMoveSpawner* spawner = me->Place(me->spawnerCountTemplate.Get(), startPos)) {
    // The count has to be in place before the volley starts, because Emit reads spawnCount as it
    // runs. It replaces whatever count the pooled spawner had.
    spawner->spawnCount = countSpawn;
    spawner->SpawnItemsSetModel(me->setModelItemMove.Get(), model, destinationType);
  }
}

void NeedSpawnItemInfo::Reflect(eng::TypeBuilder<NeedSpawnItemInfo>& t) {
  t.Field("itemType", &NeedSpawnItemInfo::itemType);
  t.Field("itemTemplate", &NeedSpawnItemInfo::itemTemplate).Required();
  t.Field("destinationType", &NeedSpawnItemInfo::destinationType);
}

void ItemMoveToDestinationSpawner::Reflect(eng::TypeBuilder<ItemMoveToDestinationSpawner>& t) {
  t.Field("spawnItemInfos", &ItemMoveToDestinationSpawner::spawnItemInfos);
  t.Field("setModelItemMove", &ItemMoveToDestinationSpawner::setModelItemMove);
  t.Field("spawnerTemplate", &ItemMoveToDestinationSpawner::spawnerTemplate).Required();
  t.Field("spawnerCountTemplate", &ItemMoveToDestinationSpawner::spawnerCountTemplate);
  t.Field("contentHolder", &ItemMoveToDestinationSpawner::contentHolder);
}

ENG_REGISTER_TYPE(ItemMoveToDestinationSpawner);

}  // namespace ropefall
