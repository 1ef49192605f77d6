#pragma once

namespace eng::detail {

// Runs every folder's registration function handed over by ENG_ENGINE_TYPES (EngineTypes.h).
// Called once, on the first lookup of any type; a function handed over later runs at once.
void RegisterEngineTypes();
// True while those functions run.
bool RegisteringEngineTypes();

}  // namespace eng::detail
