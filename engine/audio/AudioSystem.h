#pragma once
// The audio system of one engine: the voices that AudioSources play and the back end that makes
// them heard. Created on first use with the null back end and kept for as long as its engine
// (the engine's frame hook owns it), so game code and tests never set it up by hand; a windowed
// run asks for the device once at start-up with Configure.
//
// Voices advance by unscaled frame time (sound does not slow down with the time scale) after
// Update and routines, in FramePhase::AfterUpdate; a voice started during a frame is first
// advanced by the next frame's time. A non-looping voice ends when its clip's duration has
// gone by. While the engine is paused nothing advances and the device is paused.

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioSource;
class Engine;

struct AudioOptions {
  bool useDevice = false;  // try SDL2_mixer; the null back end otherwise or when that fails
  int sampleRate = 44100;
  int channels = 16;  // mixing channels, one of them kept for music; grows when all are busy
  int bufferFrames = 1024;
};

class AudioSystem {
 public:
  // The current engine's audio system, created on first use.
  static AudioSystem& Get();
  // Null when the current engine has none yet (or there is no engine).
  static AudioSystem* Find();

  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Chooses the back end (logged). Returns true when the device opened as asked.
  bool Configure(const AudioOptions& options);
  // Replaces the back end, which the system owns from then on (null installs the null one).
  // Voices playing start their clips over on it; their time carries on.
  void SetBackend(std::unique_ptr<IAudioBackend> backend);
  IAudioBackend& Backend() const { return *_backend; }

  float MasterVolume() const { return _masterVolume; }
  void SetMasterVolume(float volume);

  size_t PlayingCount() const { return _voices.size(); }
  bool IsPlaying(VoiceId id) const { return FindVoice(id) != nullptr; }
  // Seconds into the clip (wrapped when looping); 0 when not playing.
  double VoiceTime(VoiceId id) const;

 private:
  friend class AudioSource;

  struct Voice {
    VoiceId id = 0;
    Ref<AudioSource> owner;
    std::shared_ptr<const AudioClip> clip;
    double duration = 0;
    double time = 0;
    float gain = 1;  // before the master volume
    bool loop = false;
    bool music = false;
    int64_t startFrame = 0;
    bool startedInFrame = false;
  };

  explicit AudioSystem(Engine* engine);
  // As Get, for sources that keep a checkable handle to the system they play on.
  static std::shared_ptr<AudioSystem> Shared();

  VoiceId StartVoice(AudioSource* owner, std::shared_ptr<const AudioClip> clip, float gain,
                     bool loop, bool music);
  void StopVoice(VoiceId id);
  void SetVoiceGain(VoiceId id, float gain);
  void SetVoiceLoop(VoiceId id, bool loop);
  Voice* FindVoice(VoiceId id);
  const Voice* FindVoice(VoiceId id) const;
  VoiceStart StartFor(const Voice& v) const;

  void OnFrame();

  Engine* _engine;
  std::unique_ptr<IAudioBackend> _backend;
  std::vector<Voice> _voices;
  VoiceId _nextVoice = 1;
  float _masterVolume = 1;
  bool _paused = false;
};

}  // namespace eng
