#pragma once
// The states of a running battle and whose turn it is. ClaimSpell is declared for content and
// never entered: the spell choice runs while the state is Battle.

#include "battle/front/BattleModeType.h"

namespace ropefall {

enum class BattleState : int { Puzzle = 0, Move = 1, Battle = 2, ClaimSpell = 3 };

enum class BattleTurn : int { Hero = 0, Enemy = 1 };

}  // namespace ropefall
