#pragma once
// The back end of headless runs and tests: no device, no SDL. It remembers every voice it was
// asked to sound until the system stops it, so tests can check what would be heard.

#include "engine/audio/IAudioBackend.h"

#include <string>
#include <vector>

namespace eng {

class NullAudioBackend final : public IAudioBackend {
 public:
  struct Voice {
    VoiceStart start;
    float gain = 1;  // the latest gain
  };

  const char* Name() const override { return "null"; }
  bool Start(const VoiceStart& voice) override;
  void Stop(VoiceId id) override;
  void SetGain(VoiceId id, float gain) override;
  void SetPaused(bool paused) override { _paused = paused; }
  bool IsSounding(VoiceId id) const override { return Find(id) != nullptr; }

  // Null when the voice is not sounding.
  const Voice* Find(VoiceId id) const;
  const std::vector<Voice>& Voices() const { return _voices; }
  int StartCount() const { return _startCount; }
  bool Paused() const { return _paused; }

 private:
  std::vector<Voice> _voices;
  int _startCount = 0;
  bool _paused = false;
};

}  // namespace eng
