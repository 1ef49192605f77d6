/*
 * Registers the text kinds by name; the numbers must match TextFlyType.
 */
#include "battle/texts/TextFlyType.h"

#include "engine/content/Reflection.h"

namespace ropefall {

ENG_REGISTER_ENUM(TextFlyType, {{"NormalDmg", 0}, {"CritDmg", 1}, {"LifeSteal", 2}, {"Miss", 3}});

}  // namespace ropefall
