#pragma once
// Plays a clip of the content catalogue on a source, loading it on first use. Shared by the
// entries of AudioManager's table (AudioInfoWithType) and the single-clip record (BaseAudio).
//
// The caller keeps the load handle (one load per clip for as long as it keeps it). A finished
// load plays at once; a running one plays on the source when it completes, on a later frame.
// Every source remembers only its latest request: a clip that finishes loading after the source
// was asked to play something else stays silent, so a slow first load never replaces newer music.
// Main thread only.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"

namespace eng {
class AudioSource;
}

namespace ropefall {

class AudioClipPlayer {
 public:
  // Starts the load into `handle` when it holds none. A null source does nothing.
  static void Play(eng::AssetHandle<eng::AudioClip>& handle, const std::string& clipId,
                   eng::AudioSource* source, float volume, bool loop);
  // True while the source waits for a clip to finish loading: it counts as busy for the pool.
  static bool IsWaiting(const eng::AudioSource* source);
};

}  // namespace ropefall
