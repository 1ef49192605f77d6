#pragma once
// One entry of AudioManager's table: a sound id with the clips it picks from at random, its
// volume and loop flag, and what it last played on.
//
//   { "name": "SFX_Click", "type": "SFX_Click", "clipReferences": ["audio/SFX_Click"],
//     "volume": 0.8, "isLoop": false }

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "foundation/audio/AudioClipReference.h"
#include "foundation/audio/AudioType.h"

namespace eng {
class AudioSource;
}

namespace ropefall {

class AudioInfoWithType {
 public:
  std::string name;  // the name of `type`, kept for authors
  AudioType type = AudioType::None;
  std::vector<AudioClipReference> clipReferences;
  float volume = 1;
  bool isLoop = false;
  eng::Ref<eng::AudioSource> _source;  // the source that last played this entry
  float timeOfLastAudio = 0;           // scaled game time of the last rate-limited play
  // One load per clip id, kept for the life of the entry.
  std::unordered_map<std::string, eng::AssetHandle<eng::AudioClip>> _cacheOperations;

  AudioInfoWithType() = default;
  AudioInfoWithType(AudioType t, std::vector<AudioClipReference> clips, float v = 1,
                    bool loop = false);

  // Plays one of the clips, picked at random, on `source` (once loaded). An entry without clips
  // plays nothing (logged); a gone source does nothing.
  void PlayClip(eng::AudioSource* source);
  // Stops the source that last played this entry, whatever it plays by now.
  void StopAudio();
  void SetName();

  static void Reflect(eng::TypeBuilder<AudioInfoWithType>& t);
};

}  // namespace ropefall
