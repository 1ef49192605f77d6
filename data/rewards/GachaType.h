#pragma once
// The kinds of shown rewards. Its currencies are numbered differently from PlayerCurrencyType:
// convert between the two by name only.

#include "data/types/GameEnums.h"

namespace ropefall {

enum class GachaType : int {
  Gold = 0,
  Gem = 1,
  CardUpgrade = 2,
  Token = 3,
  Equip = 4,
  KeyGolden = 5,
  Exp = 6,  // shown with its own icon and flown to the level counter, not as gems
};

// The currency of the same name; false for a kind that is no currency (Equip).
bool CurrencyOf(GachaType type, PlayerCurrencyType& currency);
// The reward kind of the same name.
bool GachaTypeOf(PlayerCurrencyType currency, GachaType& type);

}  // namespace ropefall
