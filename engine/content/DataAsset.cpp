/*
 * Makes a data asset from a parsed file. The "type" tag selects a registered type, that type makes
 * the object, ReadRecord fills its fields, and OnLoaded then sees the finished record. Problems
 * collect in one list; a problem that stops the load is moved out of it to become the error.
 */
#include "engine/content/DataAsset.h"

#include <nlohmann/json.hpp>

#include "engine/content/Reflection.h"
#include "engine/content/detail/ReflectedAssetLoader.h"

namespace eng::detail {

LoadResult LoadReflectedAsset(const AssetSource& source) {
  LoadResult result;
  JsonReader reader({}, &result.problems);
  // The problem that stops the load becomes its error.
  auto refuse = [&] {
    // Takes the newest problem, so a caller must have reported one through a cursor first; back()
    // on an empty list is undefined.
    LoadResult failed = LoadResult::Fail(std::move(result.problems.back()));
    result.problems.pop_back();
    failed.problems = std::move(result.problems);
    return failed;
  };
  const JsonCursor root = reader.Root(source.data);
  const JsonCursor tag = root["type"];
  std::string type;
  if (!root.ExpectObject() || !tag.Require(type)) return refuse();
  const TypeInfo* info = TypeRegistry::FindByName(type);
  if (!info) {
    tag.Fail("unknown type \"" + type + "\" (no loader or data asset of that name)");
    return refuse();
  }
  if (!info->IsAsset()) {
    tag.Fail("\"" + type + "\" is not an asset type");
    return refuse();
  }
  void* object = nullptr;
  std::shared_ptr<Asset> asset = info->MakeAsset(&object);
  if (!asset || !object) {
    tag.Fail("\"" + type + "\" cannot be made (abstract?)");
    return refuse();
  }
  ReadRecord(*info, object, root, ReadContext(ReadMode::Content), "type");
  if (auto* data = dynamic_cast<DataAsset*>(asset.get())) data->OnLoaded(result.problems);
  result.asset = std::move(asset);
  return result;
}

}  // namespace eng::detail
