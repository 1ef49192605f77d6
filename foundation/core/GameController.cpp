#include "foundation/core/GameController.h"

namespace ropefall {

void GameController::Reflect(eng::TypeBuilder<GameController>&) {}

ENG_REGISTER_TYPE(GameController);

}  // namespace ropefall
