#pragma once
// A single-clip sound record, played with AudioManager::PlayAudio(BaseAudio&). The record keeps
// its own load handle and the source it last played on, so the caller keeps the record.
//
//   { "clipRef": "audio/SFX_Click", "volume": 0.5, "isLoop": false }

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "foundation/audio/AudioClipReference.h"

namespace eng {
class AudioSource;
}

namespace ropefall {

class BaseAudio {
 public:
  AudioClipReference clipRef;
  float volume = 1;
  bool isLoop = false;
  eng::Ref<eng::AudioSource> _source;
  eng::AssetHandle<eng::AudioClip> _cacheOperation;  // invalid until the first play

  BaseAudio() = default;
  explicit BaseAudio(AudioClipReference clip, float v = 1, bool loop = false)
      : clipRef(std::move(clip)), volume(v), isLoop(loop) {}

  // Plays the clip on `source`: at once when loaded, else when its load completes.
  void PlayClip(eng::AudioSource* source);
  void StopAudio();

  static void Reflect(eng::TypeBuilder<BaseAudio>& t);
};

}  // namespace ropefall
