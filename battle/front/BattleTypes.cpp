/*
 * Registers the names of battle states and turns; the numbers must match the enums.
 */
#include "battle/front/BattleTypes.h"

#include "engine/content/Reflection.h"

namespace ropefall {

ENG_REGISTER_ENUM(BattleState, {{"Puzzle", 0}, {"Move", 1}, {"Battle", 2}, {"ClaimSpell", 3}});
ENG_REGISTER_ENUM(BattleTurn, {{"Hero", 0}, {"Enemy", 1}});

}  // namespace ropefall
