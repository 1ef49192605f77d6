#pragma once
// The start-up list of configuration data assets, itself a data asset in the built-in resources
// ("Data/Singleton", content/resources/Data/Singleton.json):
//
//   { "type": "DataAssetHolder",
//     "dataReferenceInfos": [ { "typeName": "SOHeroData", "dataRef": "data/SOHeroData" } ] }
//
// The loading scene calls Initialize once and does not wait for it. Every listed asset loads
// asynchronously; once every load has completed (a failed one counts too) the holder is
// Initialized, and GetData<T>() hands out the asset listed under T's simple class name.
// Nothing is ever released. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/TypeName.h"
#include "foundation/content/DataReferenceInfo.h"
#include "foundation/core/IInitial.h"
#include "foundation/core/ResourcesSingleton.h"

namespace ropefall {

class DataAssetHolder : public ResourcesSingleton<DataAssetHolder>, public IInitial {
 public:
  // Where authors keep the listed assets; not read at run time.
  static constexpr const char* DATA_FOLDER = "content/data";

  std::vector<DataReferenceInfo> dataReferenceInfos;

  DataAssetHolder();
  ~DataAssetHolder() override;

  bool Initialized() const override;
  void SetInitialized(bool value) override;
  // Starts loading every listed asset. Initialized turns true on a frame after the last load
  // completed (an empty list: on the next frame). Asked again, it starts over: loads still
  // running from the earlier call no longer count.
  void Initialize() override;

  // Null until Initialized; then the asset listed under T's simple class name, or null when it
  // failed to load or is not a T. A name that was never listed logs an error and gives null.
  template <class T>
  T* GetData() const {
    return std::dynamic_pointer_cast<T>(GetDataByName(eng::TypeName<T>())).get();
  }
  std::shared_ptr<eng::DataAsset> GetDataByName(const std::string& typeName) const;

  // Loads completed since the last Initialize.
  int InitCount() const;

  static void Reflect(eng::TypeBuilder<DataAssetHolder>& t);

  struct LoadState;

 private:
  std::shared_ptr<LoadState> _state;
};

}  // namespace ropefall
