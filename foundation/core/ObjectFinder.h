#pragma once
// The scene registry: holder objects by ObjectID and the configuration data assets. Both lists
// are scene data (authored with the main scene in content/), never changed while the game runs.
//
//   "components": [ { "type": "ObjectFinder",
//                     "objects": [ { "type": "PopupHolder", "transform": "Canvas/Popups" } ],
//                     "dataHolders": [ "data/SOHeroData", "data/SpriteLoaders" ] } ]
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/core/Transform.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

enum class ObjectID : int {
  PopupHolder = 0,   // parent of the popups the view framework creates
  ScreenHolder = 1,  // parent of the screens
  TutorialHolder = 2,
  FlashPanelHolder = 3,
};

// One registered holder object.
struct ObjectType {
  ObjectID type = ObjectID::PopupHolder;
  eng::Ref<eng::Transform> transform;

  static void Reflect(eng::TypeBuilder<ObjectType>& t);
};

class ObjectFinder : public SceneObjectSingleton<ObjectFinder> {
 public:
  std::vector<ObjectType> objects;
  std::vector<eng::AssetRef<eng::DataAsset>> dataHolders;

  // The transform of the first entry of Instance()->objects whose type is `t`, in list order;
  // null when there is none (or its object was destroyed).
  static eng::Transform* GetObject(ObjectID t);

  // The first entry of dataHolders, in list order, that is a T (a class derived from T counts);
  // null when there is none.
  template <class T>
  T* GetData() const {
    return GetDataShared<T>().get();
  }
  template <class T>
  std::shared_ptr<T> GetDataShared() const {
    return std::dynamic_pointer_cast<T>(
        FindData([](const eng::DataAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; }));
  }

  // For scenes built by code and tests: appends an asset the database did not load by id.
  void AddDataHolder(std::shared_ptr<eng::DataAsset> asset);

  // The first entry of dataHolders that `accepts`; null when there is none.
  std::shared_ptr<eng::DataAsset> FindData(bool (*accepts)(const eng::DataAsset&)) const;

  static void Reflect(eng::TypeBuilder<ObjectFinder>& t);
};

}  // namespace ropefall
