/*
 * Gives the reflection system the names and numbers of the unit enums. The numbers are written out
 * again here, so adding or renumbering an enumerator means changing both this table and the enum's
 * declaration.
 */
#include "battle/units/UnitTypes.h"

#include "engine/content/Reflection.h"

namespace ropefall {

ENG_REGISTER_ENUM(TeamId, {{"Player", 0}, {"Enemy", 1}});
ENG_REGISTER_ENUM(StateID, {{"Idle", 0},
                            {"Attack", 1},
                            {"Hit", 2},
                            {"Move", 3},
                            {"Die", 4},
                            {"Block", 5},
                            {"Counter", 6},
                            {"HitSideVfx", 7},
                            {"Evolve", 8},
                            {"Summon", 9}});
ENG_REGISTER_ENUM(StatusEffectType,
                  {{"Bleed", 0}, {"Burn", 1}, {"BurnMissile", 2}, {"Poison", 3}, {"Stun", 4}});

}  // namespace ropefall
