/*
 * Looks for an acceptable asset first in the single file at the resource path, then in the folder
 * of that name. A file of the wrong type does not end the search.
 */
#include "foundation/core/ResourcesSingleton.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/AssetDatabase.h"

namespace ropefall::detail {
namespace {

std::shared_ptr<eng::Asset> TryLoad(eng::AssetDatabase& db, const std::string& id,
                                    bool (*accepts)(const eng::Asset&)) {
  std::shared_ptr<eng::Asset> asset = db.LoadAny(id);
  if (!asset) return nullptr;
  if (accepts(*asset)) return asset;
  // A refused asset is given back at once, so the search does not hold on to what it merely looked
  // at.
  db.Release(id);
  return nullptr;
}

}  // namespace

std::shared_ptr<eng::Asset> LoadFirstResource(std::string_view resourcePath,
                                              bool (*accepts)(const eng::Asset&)) {
  eng::AssetDatabase& db = eng::AssetDatabase::Get();
  const std::string id = eng::AssetDatabase::ResourceId(resourcePath);
  if (db.Exists(id))
    if (auto asset = TryLoad(db, id, accepts)) return asset;

  std::error_code ec;
  const std::filesystem::path folder = db.ContentRoot() / id;
  if (!std::filesystem::is_directory(folder, ec)) return nullptr;
  std::vector<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
      ids.push_back(id + "/" + entry.path().stem().string());
  // Directory order is unspecified; sorting makes the choice repeatable, so A.json is tried before
  // B.json.
  std::sort(ids.begin(), ids.end());
  for (const std::string& each : ids)
    if (auto asset = TryLoad(db, each, accepts)) return asset;
  return nullptr;
}

}  // namespace ropefall::detail
