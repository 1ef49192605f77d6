#pragma once
// The sound device through SDL2_mixer. Each clip becomes a mixer chunk once (from an in-memory
// WAV, converted to the device's format by the mixer) and is reused by every voice playing it.
// Voices go to channels we pick ourselves: channel 0 is kept for music, the rest serve effects,
// and the channel count doubles (up to kMaxChannels) when all are busy. SDL stays out of this
// header.

#include "engine/audio/IAudioBackend.h"

#include <memory>
#include <string>

namespace eng {

struct AudioOptions;

class SdlMixerBackend final : public IAudioBackend {
 public:
  static constexpr int kMaxChannels = 64;

  // Opens the device; null with the reason in `error` when SDL audio or the mixer cannot start.
  static std::unique_ptr<SdlMixerBackend> Open(const AudioOptions& options, std::string* error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  const char* Name() const override { return "sdl-mixer"; }
  bool Start(const VoiceStart& voice) override;
  void Stop(VoiceId id) override;
  void SetGain(VoiceId id, float gain) override;
  void SetPaused(bool paused) override;
  bool IsSounding(VoiceId id) const override;
  void Update() override;

  // "44100 Hz, 2 channels, 16 mixing channels, driver dummy".
  std::string Describe() const;
  int ChannelCount() const;
  int CachedClipCount() const;

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
