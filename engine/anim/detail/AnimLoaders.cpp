/*
 * Wraps a parse function as an asset database loader that turns its asset and error list into one
 * load result.
 */
#include "engine/anim/detail/AnimLoaders.h"

namespace eng::anim_detail {

void RegisterAnimLoader(const std::string& type, std::string notWhat, ParseFn parse) {
  AssetDatabase::Get().RegisterLoader(type, [notWhat, parse](const AssetSource& source) {
    std::vector<std::string> errors;
    std::shared_ptr<Asset> asset = parse(source, &errors);
    if (asset && errors.empty()) return LoadResult::Ok(std::move(asset));
    LoadResult result = LoadResult::Fail(errors.empty() ? notWhat : errors.back());
    // With errors a, b, c, c is the failure reason and a, b become problems.
    if (!errors.empty()) result.problems.assign(errors.begin(), errors.end() - 1);
    return result;
  });
}

}  // namespace eng::anim_detail
