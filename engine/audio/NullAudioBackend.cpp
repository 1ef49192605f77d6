/*
 * Makes no sound but records started voices and their gains, so they can be looked up by id.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace eng {

bool NullAudioBackend::Start(const VoiceStart& voice) {
  // Starting an id again replaces its record, while _startCount still goes up.
  Stop(voice.id);
  _voices.push_back({voice, voice.gain});
  ++_startCount;
  return true;
}

void NullAudioBackend::Stop(VoiceId id) {
  std::erase_if(_voices, [id](const Voice& v) { return v.start.id == id; });
}

void NullAudioBackend::SetGain(VoiceId id, float gain) {
  // The gain passed to Start stays unchanged in the record.
  for (auto& v : _voices)
    if (v.start.id == id) v.gain = gain;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
  auto it = std::find_if(_voices.begin(), _voices.end(),
                         [id](const Voice& v) { return v.start.id == id; });
  return it == _voices.end() ? nullptr : &*it;
}

}  // namespace eng
