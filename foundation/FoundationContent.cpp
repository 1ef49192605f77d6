/*
 * Makes sure the component types that foundation scenes use can be found by name, and reports how
 * many can. AudioSource is registered during static initialization unless the name is already
 * taken; the function then registers the audio type names and checks the five types against the
 * registry.
 */
#include "foundation/FoundationContent.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "foundation/AtlasLoader.h"
#include "foundation/AudioManager.h"
#include "foundation/AudioType.h"
#include "foundation/DataAssetHolder.h"
#include "foundation/SceneLoader.h"

namespace ropefall {
namespace {

// Scenes carry the music source as an ordinary component; its settings are authored with it.
bool RegisterAudioSourceIfMissing() {
  if (eng::TypeRegistry::FindByName("AudioSource")) return false;
  eng::RegisterType<eng::AudioSource>("AudioSource", [](eng::TypeBuilder<eng::AudioSource>& t) {
    t.Property("volume", &eng::AudioSource::volume, &eng::AudioSource::SetVolume);
    t.Property("loop", &eng::AudioSource::loop, &eng::AudioSource::SetLoop);
    t.Property("mute", &eng::AudioSource::mute, &eng::AudioSource::SetMute);
    t.Property("music", &eng::AudioSource::music, &eng::AudioSource::SetMusic);
  });
  return true;
}

const bool kAudioSourceRegistered = RegisterAudioSourceIfMissing();

}  // namespace

int RegisterFoundationContentTypes() {
  (void)kAudioSourceRegistered;
  RegisterAudioTypeNames();
  const eng::TypeInfo* types[] = {eng::TypeOf<AudioManager>(), eng::TypeOf<AtlasLoader>(),
                                  eng::TypeOf<SceneLoader>(), eng::TypeOf<DataAssetHolder>(),
                                  eng::TypeOf<eng::AudioSource>()};
  int named = 0;
  // A type counts only if its name leads back to the same TypeInfo, so a null entry or a name held
  // by another type lowers the result below 5.
  for (const eng::TypeInfo* info : types)
    if (info && eng::TypeRegistry::FindByName(info->name()) == info) ++named;
  return named;
}

}  // namespace ropefall
