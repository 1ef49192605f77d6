#pragma once

namespace eng::detail {

// Registers the reflected fields of the engine's own components (renderers, camera, rect data)
// and enums. Runs once, on the first lookup of any type; its registrations are permanent.
void RegisterEngineTypes();

}  // namespace eng::detail
