/*
 * Registers a component without reflected fields, so scenes can name it.
 */
#include "foundation/core/GameController.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void GameController::Reflect(eng::TypeBuilder<GameController>&) {}

ENG_REGISTER_TYPE(GameController);

}  // namespace ropefall
