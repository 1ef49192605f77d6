#pragma once
// The content check of battle units: what a unit template must carry so that no state it is
// sent into is missing and no attack waits for a hit that never comes. Every unit has its
// controller with the Idle, Move, Attack, Hit, HitSideVfx and Die states and a skeleton that
// has every animation its states play; attack and counter animations have the "Attack" event;
// a BaseHeroRange attacks at Range; and each state's own fields hold (a ranged attack's
// projectile is a projectile). Registered as a prefab check, so the content check refuses a
// broken template with its file; the battle modes refuse to spawn one.

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace ropefall {

// Problems of a template whose root carries a BaseCharacter, each "node:Component.field: what
// is wrong"; nothing for any other tree.
std::vector<std::string> CheckUnitTemplate(const eng::GameObject& root);

}  // namespace ropefall
