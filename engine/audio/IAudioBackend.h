#pragma once
// What the audio system asks of a sound device. The system owns the bookkeeping (which voices
// play, for how long, when a clip ends); a back end only makes the sound, so headless runs and
// windowed runs follow the same rules. All calls come from the main thread.

#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;

using VoiceId = uint64_t;  // unique for the run, never reused; 0 is no voice

struct VoiceStart {
  VoiceId id = 0;
  std::shared_ptr<const AudioClip> clip;  // never null
  float gain = 1;                         // 0..1, volume with mute and master volume folded in
  bool loop = false;
  bool music = false;  // the back end keeps a channel for music so effects never cut it off
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  virtual const char* Name() const = 0;
  // False when the voice cannot sound (no channel left, a clip the device refused); the system
  // still runs it silently so game logic sees the same timing.
  virtual bool Start(const VoiceStart& voice) = 0;
  // Unknown or already finished voices are ignored.
  virtual void Stop(VoiceId id) = 0;
  virtual void SetGain(VoiceId id, float gain) = 0;
  // The whole device, for application pause.
  virtual void SetPaused(bool paused) = 0;
  // True while the device is making this voice's sound.
  virtual bool IsSounding(VoiceId id) const = 0;
  // Once per frame after the system advanced its voices.
  virtual void Update() {}
};

}  // namespace eng
