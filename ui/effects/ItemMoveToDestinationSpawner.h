#pragma once
// The one entry of the fly-to-counter effect: takes a pooled spawner, puts it at the start
// position (depth 0 under its holder) and lets it fly its volley (ItemMoveSpawner).
//
//   ItemMoveToDestinationSpawner::SpawnItems(SpawnItemType::Gold, cellWorldPosition);

#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "ui/effects/DestinationPoint.h"
#include "ui/effects/ItemMoveSpawner.h"

namespace ropefall {

// Which icon a reward kind flies, and to which kind of target.
struct NeedSpawnItemInfo {
  SpawnItemType itemType = SpawnItemType::Gold;
  eng::Ref<eng::GameObject> itemTemplate;
  DestinationType destinationType = DestinationType::GoldPoint;
  static void Reflect(eng::TypeBuilder<NeedSpawnItemInfo>& t);
};

class ItemMoveToDestinationSpawner : public SceneObjectSingleton<ItemMoveToDestinationSpawner> {
 public:
  std::vector<NeedSpawnItemInfo> spawnItemInfos;
  eng::Ref<SetModelItemMove> setModelItemMove;
  eng::Ref<ItemMoveSpawner> spawnerTemplate;
  eng::Ref<ItemMoveSpawner> spawnerCountTemplate;
  eng::Ref<eng::Transform> contentHolder;

  // The volley of the first entry of that kind; nothing when there is none.
  static void SpawnItems(SpawnItemType type, eng::Vec3 startPos);
  static void SpawnItems(eng::GameObject* iconTemplate, DestinationType destinationType,
                         eng::Vec3 startPos);
  // `countSpawn` generic icons showing `model` (a sprite id).
  static void SpawnCountItemsSetModel(const std::string& model, DestinationType destinationType,
                                      int countSpawn, eng::Vec3 startPos);

  static void Reflect(eng::TypeBuilder<ItemMoveToDestinationSpawner>& t);

 private:
  ItemMoveSpawner* Place(ItemMoveSpawner* templ, eng::Vec3 startPos) const;
};

}  // namespace ropefall
