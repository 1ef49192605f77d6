/*
 * Plays one table entry: a play picks one of the entry's clips at random and hands AudioClipPlayer
 * that clip's load handle along with the entry's volume and loop flag. The source is remembered,
 * which is how a later stop finds it. Reflection covers only the authored fields, so source,
 * handles and last play time are run-time state.
 */
#include "foundation/audio/AudioInfoWithType.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioClipPlayer.h"
#include "foundation/random/GameExtensionRandom.h"

namespace ropefall {

AudioInfoWithType::AudioInfoWithType(AudioType t, std::vector<AudioClipReference> clips, float v,
                                     bool loop)
    : name(AudioTypeName(t)), type(t), clipReferences(std::move(clips)), volume(v), isLoop(loop) {}

void AudioInfoWithType::PlayClip(eng::AudioSource* source) {
  if (!source || !source->IsAlive()) return;
  _source = source;
  if (clipReferences.empty()) {
    eng::Log::Warning("Audio", "sound " + AudioTypeName(type) + " has no clip to play");
    return;
  }
  const AudioClipReference pick = GameExtension::GetRandom(clipReferences);
  // The subscript adds an empty handle the first time a clip id is picked; later picks of that id
  // reuse the same slot.
  AudioClipPlayer::Play(_cacheOperations[pick.RuntimeKey()], pick.RuntimeKey(), source, volume,
                        isLoop);
}

void AudioInfoWithType::StopAudio() {
  if (eng::AudioSource* source = _source.Get())
    if (source->IsPlaying()) source->Stop();
}

void AudioInfoWithType::SetName() { name = AudioTypeName(type); }

void AudioInfoWithType::Reflect(eng::TypeBuilder<AudioInfoWithType>& t) {
  t.Field("name", &AudioInfoWithType::name);
  t.Field("type", &AudioInfoWithType::type).Required();
  t.Property(
      "clipReferences", [](const AudioInfoWithType& e) { return ReferenceIds(e.clipReferences); },
      [](AudioInfoWithType& e, const std::vector<std::string>& ids) -> std::string {
        // Refusing an empty list here leaves the entry's earlier clips untouched.
        if (ids.empty()) return "a sound needs at least one clip";
        return AssignReferences(e.clipReferences, ids);
      });
  t.Field("volume", &AudioInfoWithType::volume);
  t.Field("isLoop", &AudioInfoWithType::isLoop);
}

}  // namespace ropefall
