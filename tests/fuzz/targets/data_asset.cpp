// Data assets: a JSON file whose "type" names a registered asset type, read field by field. The
// game's types are linked, and the content tests' spell family adds references, typed records
// and list rules.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/content/detail/ReflectedAssetLoader.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(data_asset) {
  std::vector<std::string> errors;
  std::optional<eng::Json> json = eng::JsonReader({}, &errors).Parse(input);
  if (!json) return;
  const std::string id = "data/fuzz";
  const std::filesystem::path file = "data/fuzz.json";
  const eng::LoadResult result = eng::detail::LoadReflectedAsset(eng::AssetSource{id, file, *json});
  FUZZ_CHECK(result.asset || !result.error.empty());
}
