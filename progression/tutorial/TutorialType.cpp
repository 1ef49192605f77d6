/*
 * Registers the names and numbers of both tutorial enums for reflection; the pairs must stay equal
 * to the header's.
 */
#include "progression/tutorial/TutorialType.h"

#include "engine/content/Reflection.h"

namespace ropefall {

ENG_REGISTER_ENUM(
    TutorialType,
    {{"FirstGame", 0}, {"Upgrade", 1}, {"HeroUpgrade", 2}, {"Equipment", 3}, {"None", 1000}});
ENG_REGISTER_ENUM(TutBeginGameType,
                  {{"None", 0}, {"Intro", 1}, {"CutRope", 2}, {"SelectSpell", 3}});

}  // namespace ropefall
