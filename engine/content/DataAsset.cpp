#include "engine/content/DataAsset.h"

#include <nlohmann/json.hpp>

#include "engine/content/Reflection.h"
#include "engine/content/detail/ReflectedAssetLoader.h"

namespace eng::detail {

LoadResult LoadReflectedAsset(const AssetSource& source) {
  const std::string type = source.data.value("type", std::string());
  const TypeInfo* info = TypeRegistry::FindByName(type);
  if (!info)
    return LoadResult::Fail("type: unknown type \"" + type +
                            "\" (no loader or data asset of that name)");
  if (!info->IsAsset()) return LoadResult::Fail("type: \"" + type + "\" is not an asset type");

  LoadResult result;
  void* object = nullptr;
  std::shared_ptr<Asset> asset = info->MakeAsset(&object);
  if (!asset || !object)
    return LoadResult::Fail("type: \"" + type + "\" cannot be made (abstract?)");
  ReadContext ctx(ReadMode::Content, &result.problems);
  ReadRecord(*info, object, source.data, ctx, "type");
  if (auto* data = dynamic_cast<DataAsset*>(asset.get())) data->OnLoaded(result.problems);
  result.asset = std::move(asset);
  return result;
}

}  // namespace eng::detail
