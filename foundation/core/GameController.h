#pragma once
// An empty scene manager the main scene carries.

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class GameController : public SceneObjectSingleton<GameController> {
 public:
  static void Reflect(eng::TypeBuilder<GameController>& t);
};

}  // namespace ropefall
