/*
 * On waking, hands its own object to the engine's keep-alive call, so it outlasts scene changes.
 */
#include "foundation/core/PersistentSceneObject.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace ropefall {

void PersistentSceneObject::Awake() { eng::DontDestroyOnLoad(GetGameObject()); }

void PersistentSceneObject::Reflect(eng::TypeBuilder<PersistentSceneObject>&) {}

ENG_REGISTER_TYPE(PersistentSceneObject);

}  // namespace ropefall
