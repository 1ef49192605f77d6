// The audio components as prefabs and scenes write them.

#include "engine/audio/AudioSource.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"

namespace eng {
namespace {

// Scenes carry sources (the music voice among them) with their settings; clips are given at
// run time by whoever plays them.
void RegisterAudioTypes() {
  eng::RegisterType<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
    t.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    t.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop);
    t.Property("mute", &AudioSource::Mute, &AudioSource::SetMute);
    t.Property("music", &AudioSource::Music, &AudioSource::SetMusic);
  });
}

}  // namespace
}  // namespace eng

ENG_ENGINE_TYPES(eng::RegisterAudioTypes);
