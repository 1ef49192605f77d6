#pragma once
// The asset loaders of the animation folder share one shape: parse, then report every problem
// with the file (the last one as the reason the load failed).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"

namespace eng::anim_detail {

using ParseFn =
    std::function<std::shared_ptr<Asset>(const AssetSource&, std::vector<std::string>* errors)>;

void RegisterAnimLoader(const std::string& type, std::string notWhat, ParseFn parse);

}  // namespace eng::anim_detail
