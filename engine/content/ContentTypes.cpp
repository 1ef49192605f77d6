// Content's own types as prefabs and data assets write them.

#include "engine/content/AssetList.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"

namespace eng {
namespace {

void RegisterContentTypes() { eng::RegisterType<AssetList>("AssetList"); }

}  // namespace
}  // namespace eng

ENG_ENGINE_TYPES(eng::RegisterContentTypes);
