/*
 * Registers the battle modes' names, so reflection can match them with values.
 */
#include "battle/front/BattleModeType.h"

#include "engine/content/Reflection.h"

namespace ropefall {

ENG_REGISTER_ENUM(BattleModeType, {{"None", 0}, {"CampaignMode", 1}, {"BossBattleMode", 2}});

}  // namespace ropefall
