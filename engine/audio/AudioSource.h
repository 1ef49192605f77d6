#pragma once
// A component that plays one clip at a time through the engine's audio system.
//
//   auto* source = go->AddComponent<eng::AudioSource>();
//   source->SetClip(clip);          // shared with the asset database; the source keeps it alive
//   source->SetVolume(0.8f);
//   source->Play();                 // IsPlaying() turns false by itself when a one-shot clip ends
//
// A source plays only while its object is active and it is enabled: disabling, deactivating or
// destroying it stops the sound. A clone copies the settings, not the playing state. Music is an
// ordinary source with SetMusic(true), which keeps it off the channels that effects compete for.

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace eng {

class AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  // A different clip stops what was playing (the caller plays again when it wants to).
  void SetClip(std::shared_ptr<const AudioClip> clip);

  float Volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to [0, 1]; heard at once
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);  // while playing: switching off ends the sound at the end of this pass
  // A muted source keeps playing (and keeps its time) without being heard.
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  bool Music() const { return _music; }
  void SetMusic(bool music);  // takes effect at the next Play

  // From the start of the clip; restarts a playing one. Without a clip, or on a disabled source,
  // nothing plays and a warning is logged.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip (wrapped when looping); 0 when stopped.
  float GetTime() const;

  void OnDisable() override;

 private:
  float EffectiveGain() const { return _mute ? 0.0f : _volume; }
  AudioSystem* PlayingSystem() const;

  std::shared_ptr<const AudioClip> _clip;
  float _volume = 1;
  bool _loop = false;
  bool _mute = false;
  bool _music = false;
  // The voice being played, on the system that plays it (gone with its engine).
  std::weak_ptr<AudioSystem> _system;
  VoiceId _voice = 0;
};

}  // namespace eng
