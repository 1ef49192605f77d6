/*
 * Converts between reward kinds and currencies by looking up the name of one enum in the other.
 */
#include "data/rewards/GachaType.h"

#include "engine/content/Reflection.h"

namespace ropefall {

bool CurrencyOf(GachaType type, PlayerCurrencyType& currency) {
  return eng::EnumFromName(eng::EnumName(type), currency);
}

bool GachaTypeOf(PlayerCurrencyType currency, GachaType& type) {
  return eng::EnumFromName(eng::EnumName(currency), type);
}

// These names are what the conversions match on, so a currency must be spelled here exactly as in
// PlayerCurrencyType.
ENG_REGISTER_ENUM(GachaType, {{"Gold", 0},
                              {"Gem", 1},
                              {"CardUpgrade", 2},
                              {"Token", 3},
                              {"Equip", 4},
                              {"KeyGolden", 5},
                              {"Exp", 6}});

}  // namespace ropefall
