#pragma once
// A spell's level stars, as the spell cards and the owned-spell cells show them: hidden for a
// spell without levels; otherwise star i (below both the spell's maxLevel and the number of
// star images) reached when i is below its current level.

#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ropefall {

class SOBaseSpellItem;

void ShowSpellStars(SOBaseSpellItem& spell, eng::GameObject* group,
                    const std::vector<eng::Ref<eng::Image>>& stars, const std::string& starCollect,
                    const std::string& starUnCollect);

}  // namespace ropefall
