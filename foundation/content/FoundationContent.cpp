/*
 * Refers to each content type by name so that a statically linked program keeps its registration
 * code, then checks the result against the type registry.
 */
#include "foundation/content/FoundationContent.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/AudioType.h"
#include "foundation/content/AtlasLoader.h"
#include "foundation/content/DataAssetHolder.h"
#include "foundation/content/SceneLoader.h"

namespace ropefall {

int RegisterFoundationContentTypes() {
  RegisterAudioTypeNames();
  const eng::TypeInfo* types[] = {eng::TypeOf<AudioManager>(), eng::TypeOf<AtlasLoader>(),
                                  eng::TypeOf<SceneLoader>(), eng::TypeOf<DataAssetHolder>(),
                                  eng::TypeOf<eng::AudioSource>()};
  int named = 0;
  // A type counts only when its name leads back to the same TypeInfo, so an unregistered type, or
  // another one holding that name, lowers the result.
  for (const eng::TypeInfo* info : types)
    if (info && eng::TypeRegistry::FindByName(info->Name()) == info) ++named;
  return named;
}

}  // namespace ropefall
