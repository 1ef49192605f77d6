/*
 * Plays and stops a caller-owned record with a single clip. Playing notes the source and passes
 * the record's own load handle to AudioClipPlayer, so repeated plays work through the same handle.
 */
#include "foundation/audio/BaseAudio.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioClipPlayer.h"

namespace ropefall {

void BaseAudio::PlayClip(eng::AudioSource* source) {
  if (!source || !source->IsAlive()) return;
  _source = source;
  if (!clipRef.RuntimeKeyIsValid()) {
    eng::Log::Warning("Audio", "a sound record without a clip was asked to play");
    return;
  }
  AudioClipPlayer::Play(_cacheOperation, clipRef.RuntimeKey(), source, volume, isLoop);
}

void BaseAudio::StopAudio() {
  // The reference yields null once the source is gone, which makes a late stop harmless.
  if (eng::AudioSource* source = _source.Get())
    if (source->IsPlaying()) source->Stop();
}

void BaseAudio::Reflect(eng::TypeBuilder<BaseAudio>& t) {
  // Assign checks the id and returns the problem text, keeping the old clip on failure.
  t.Property(
      "clipRef", [](const BaseAudio& a) { return a.clipRef.RuntimeKey(); },
      [](BaseAudio& a, std::string id) { return a.clipRef.Assign(std::move(id)); });
  t.Field("volume", &BaseAudio::volume);
  t.Field("isLoop", &BaseAudio::isLoop);
}

}  // namespace ropefall
