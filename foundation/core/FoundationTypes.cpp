/*
 * Collects the type descriptions of six scene components and counts those the registry also finds
 * by name, so a caller can check that the result is 6.
 */
#include "foundation/core/FoundationTypes.h"

#include <initializer_list>
#include <string_view>

#include "engine/content/Reflection.h"
#include "foundation/core/ExecuteOnMainThread.h"
#include "foundation/core/Executors.h"
#include "foundation/core/GameController.h"
#include "foundation/core/ModelContainer.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/core/PersistentSceneObject.h"

namespace ropefall {

int RegisterFoundationTypes() {
  // Naming each type's Reflect pulls its .cpp, and with it the registration, into the program.
  const eng::TypeInfo* types[] = {
      eng::TypeOf<ObjectFinder>(),        eng::TypeOf<Executors>(),
      eng::TypeOf<ExecuteOnMainThread>(), eng::TypeOf<GameController>(),
      eng::TypeOf<ModelContainer>(),      eng::TypeOf<PersistentSceneObject>()};
  int named = 0;
  // Comparing pointers, not just names, means a type whose name resolves to another type's
  // description is not counted.
  for (const eng::TypeInfo* info : types)
    if (info && eng::TypeRegistry::FindByName(info->Name()) == info) ++named;
  return named;
}

}  // namespace ropefall
