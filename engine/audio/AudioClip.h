#pragma once
// A sound held in memory as PCM: 32-bit float samples in [-1, 1], interleaved when stereo.
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) by every source
// that plays them; the asset database keeps one per asset. Content files of type "AudioClip"
// are synthesis recipes (see SoundRecipe.h) rendered once when they load.

#include "engine/content/Asset.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class AudioClip : public Asset {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  // `channels` is 1 or 2; `samples` holds frames * channels values. A bad rate or channel
  // count is corrected to the defaults so a clip is always playable.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate,
            int channels = 1, bool loopHint = false);
  ~AudioClip() override;

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  // Sample frames (one value per channel each).
  size_t Frames() const { return _samples.size() / static_cast<size_t>(_channels); }
  // Seconds.
  float Duration() const { return static_cast<float>(PreciseDuration()); }
  double PreciseDuration() const { return static_cast<double>(Frames()) / _sampleRate; }
  const std::vector<float>& Samples() const { return _samples; }
  // The author meant it to loop (music); sources still decide with their own loop flag.
  bool LoopHint() const { return _loopHint; }

 private:
  std::string _name;
  std::vector<float> _samples;
  int _sampleRate;
  int _channels;
  bool _loopHint;
};

}  // namespace eng
