#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipLoader.h"

namespace eng {
namespace {
// Every program that uses clips gets the loader before main: this file is linked in whenever
// AudioClip is (its destructor lives here).
[[maybe_unused]] const bool kLoaderRegistered = (RegisterAudioLoaders(), true);
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels,
                     bool loopHint)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _sampleRate(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      _channels(channels == 2 ? 2 : 1),
      _loopHint(loopHint) {
  // A stereo buffer with a dangling half frame would read past the end in a back end.
  if (_channels == 2 && _samples.size() % 2 != 0) _samples.pop_back();
}

AudioClip::~AudioClip() = default;

}  // namespace eng
