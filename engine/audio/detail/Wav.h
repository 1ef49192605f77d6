#pragma once
// A clip as an in-memory 16-bit PCM WAV file: the form SDL2_mixer decodes and converts to the
// device's format. Engine-internal; also handy for writing a clip out to listen to it.

#include <cstdint>
#include <vector>

namespace eng {
class AudioClip;
}

namespace eng::detail {

std::vector<uint8_t> EncodeWav16(const AudioClip& clip);

}  // namespace eng::detail
