#pragma once
// The scene manager that plays every sound, music track and haptic pulse, by AudioType.
//
// Effects play on a pool of sources on the manager's own object, created as needed up to
// maxSource and never removed; when all are busy a new effect is dropped. Music plays on
// musicSource. The settings (AudioSettings) gate it all: with sound off nothing new plays and the
// music is muted; with music off the music keeps running muted; with vibration off no pulse is
// given. Clips load on first use and stay loaded for the life of the manager.
//
//   AudioManager::Instance()->PlayAudio(AudioType::SFX_Click);
//   AudioManager::Instance()->PlayMusic(AudioType::BGM_Battle);
//
// Scene data (content/scenes/MainScene.json):
//   { "type": "AudioManager", "musicSource": "AudioManager/Music:AudioSource", "maxSource": 8,
//     "audioInfos": [ { "type": "SFX_Click", "clipReferences": ["audio/SFX_Click"] }, ... ] }
// Main thread only.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "foundation/audio/AudioInfoWithType.h"
#include "foundation/audio/AudioType.h"
#include "foundation/audio/BaseAudio.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace eng {
class AudioSource;
}

namespace ropefall {

class AudioManager : public SceneObjectSingleton<AudioManager> {
 public:
  eng::Ref<eng::AudioSource> musicSource;
  std::vector<AudioInfoWithType> audioInfos;
  int maxSource = 8;  // the most effect sources the manager creates

  AudioManager() = default;
  // A clone starts with its own (cloned) sources; entries keep their loaded clips.
  AudioManager(const AudioManager& other) = default;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // The first effect source that is neither playing nor waiting for its clip; else a new one
  // while fewer than maxSource exist; else null.
  eng::AudioSource* GetSource();

  // A random clip of the first entry of `type`, on a free effect source.
  void PlayAudio(AudioType type);
  // The same, only when more than `timeBetweenPlays` seconds of scaled game time went by since
  // this entry last played through this call; true when it played.
  bool PlayAudio(AudioType type, float timeBetweenPlays);
  // A single-clip record on a free effect source. The record is the caller's and must outlive
  // the call only (its handle and source are updated in place).
  void PlayAudio(BaseAudio& clip);
  // The first entry of `type` on musicSource, replacing what it played.
  void PlayMusic(AudioType type);
  // Stops the source that last played the first entry of `type`, when it is still playing.
  void StopAudio(AudioType type);
  void StopMusic();
  // One emphasis pulse (amplitude and frequency in 0..1) when vibration is on.
  void PlayVibrate(float amplitude, float frequency);

  // The first entry of `type` in list order; null when there is none.
  AudioInfoWithType* FindInfo(AudioType type);
  // Names every entry after its type.
  void OnValidate();

  const std::vector<eng::Ref<eng::AudioSource>>& Sources() const { return _sources; }

  static void Reflect(eng::TypeBuilder<AudioManager>& t);

 private:
  void OnSoundSettingChanged(bool isOn);
  void OnMusicSettingChanged(bool isOn);
  void ApplyMusicMute(bool soundOn, bool musicOn);

  std::vector<eng::Ref<eng::AudioSource>> _sources;
};

}  // namespace ropefall
