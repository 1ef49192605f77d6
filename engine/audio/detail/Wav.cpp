#include "engine/audio/detail/Wav.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  // One byte at a time: GCC's -O2 misreads a range insert from a string literal as an overflow.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav16(const AudioClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.Channels());
  const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // PCM format chunk size
  Put16(out, 1);   // PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2);  // bytes per second
  Put16(out, channels * 2);         // bytes per frame
  Put16(out, 16);                   // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : clip.Samples()) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  return out;
}

}  // namespace eng::detail
