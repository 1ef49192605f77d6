/*
 * Registers the screens' shared field, the placeholder screen and the names by which content
 * refers to screen types.
 */
#include "ui/home/BaseScreens.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void BaseScreens::Reflect(eng::TypeBuilder<BaseScreens>& t) {
  t.Field("ScreenType", &BaseScreens::screenType);
}

// Adds only the base's fields; the shown and hidden counters stay out of the reflected data.
void PlaceholderScreen::Reflect(eng::TypeBuilder<PlaceholderScreen>& t) { t.Base<BaseScreens>(); }

ENG_REGISTER_ENUM(ScreenType, {{"ShopScreen", 0},
                               {"GamePlayScreen", 1},
                               {"HeroScreen", 2},
                               {"UpgradeScreen", 3},
                               {"EquipmentScreen", 4},
                               {"BossBattleScreen", 5}});
ENG_REGISTER_TYPE(PlaceholderScreen);

}  // namespace ropefall
