/*
 * Both lookups walk a scene-authored list from front to back and stop at the first match, so list
 * order settles duplicates. GetObject goes through the current instance, while FindData searches
 * the object it is called on and leaves the type test to its caller.
 */
#include "foundation/core/ObjectFinder.h"

#include <utility>

#include "engine/content/Reflection.h"

namespace ropefall {

void ObjectType::Reflect(eng::TypeBuilder<ObjectType>& t) {
  t.Field("type", &ObjectType::type);
  t.Field("transform", &ObjectType::transform);
}

void ObjectFinder::Reflect(eng::TypeBuilder<ObjectFinder>& t) {
  t.Field("objects", &ObjectFinder::objects);
  t.Field("dataHolders", &ObjectFinder::dataHolders);
}

eng::Transform* ObjectFinder::GetObject(ObjectID t) {
  ObjectFinder* finder = Instance();
  if (!finder) return nullptr;
  // The first entry of the type decides: if its transform is gone the answer is null, even when a
  // later entry has the same type.
  for (const ObjectType& entry : finder->objects)
    if (entry.type == t) return entry.transform.Get();
  return nullptr;
}

void ObjectFinder::AddDataHolder(std::shared_ptr<eng::DataAsset> asset) {
  eng::AssetRef<eng::DataAsset> ref;
  ref.SetResolved(std::move(asset));
  dataHolders.push_back(std::move(ref));
}

std::shared_ptr<eng::DataAsset> ObjectFinder::FindData(
    bool (*accepts)(const eng::DataAsset&)) const {
  for (const auto& ref : dataHolders) {
    std::shared_ptr<eng::DataAsset> asset = ref.Shared();
    // Entries that resolve to no asset are skipped.
    if (asset && accepts(*asset)) return asset;
  }
  return nullptr;
}

ENG_REGISTER_ENUM(ObjectID, {{"PopupHolder", 0},
                             {"ScreenHolder", 1},
                             {"TutorialHolder", 2},
                             {"FlashPanelHolder", 3}});
ENG_REGISTER_TYPE(ObjectFinder);

}  // namespace ropefall
