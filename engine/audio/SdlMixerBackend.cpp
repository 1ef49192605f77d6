/*
 * Plays voices on SDL2_mixer channels and keeps the books on which voice owns which channel. Start
 * gets a decoded chunk from ChunkFor and a channel from FreeChannel, then records the pair in two
 * maps that Stop, SetGain and IsSounding look up by voice id. A voice that plays out by itself
 * still owns its channel until Stop is called with its id. Update drops chunks whose clips have
 * gone, so it has to run regularly to keep the cache small.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/Wav.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

namespace eng {
namespace {
constexpr int kMusicChannel = 0;

// Full gain is 128 in the mixer's units, so 0.5 gives 64. The clamp matters below zero too:
// Mix_Volume takes a negative volume as a query and would change nothing.
int GainToVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlMixerBackend::Impl {
  struct Cached {
    std::weak_ptr<const AudioClip> clip;  // detects a new clip at a freed clip's address
    Mix_Chunk* chunk = nullptr;
  };
  // The raw pointer is only a lookup key; the weak pointer beside it tells whether that clip still
  // lives.
  std::unordered_map<const AudioClip*, Cached> chunks;
  std::vector<VoiceId> channelVoice;  // per channel; 0 when free
  // The inverse of channelVoice: both must change together, or a channel leaks or is handed out
  // twice.
  std::unordered_map<VoiceId, int> voiceChannel;
  bool paused = false;
  int frequency = 0;
  int outputChannels = 0;

  // Playback halts before the chunks it reads are freed, and the mixer closes before the SDL audio
  // it runs on.
  ~Impl() {
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : chunks) Mix_FreeChunk(cached.chunk);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks.find(clip.get());
    if (it != chunks.end()) {
      if (it->second.clip.lock() == clip) return it->second.chunk;
      Mix_FreeChunk(it->second.chunk);
      chunks.erase(it);
    }
    const std::vector<uint8_t> wav = detail::EncodeWav16(*clip);
    // SDL reads `wav` in place without copying, so the buffer must outlive the load. The 1 below
    // makes the mixer close `rw`, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::Warning("Audio", "the mixer refused clip " + clip->Name() + ": " + SDL_GetError());
      return nullptr;
    }
    chunks[clip.get()] = {clip, chunk};
    return chunk;
  }

  // Music falls back to an effect channel when channel 0 is taken, but effects never get channel
  // 0. With all 16 busy the count grows to 32 and the result is 16, the first new channel; at 64
  // it is -1.
  int FreeChannel(bool music) {
    if (music && channelVoice[kMusicChannel] == 0) return kMusicChannel;
    for (size_t c = 1; c < channelVoice.size(); ++c)
      if (channelVoice[c] == 0) return static_cast<int>(c);
    const int count = static_cast<int>(channelVoice.size());
    if (count >= kMaxChannels) return -1;
    const int grown = std::min(count * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    channelVoice.resize(static_cast<size_t>(grown), 0);
    return count;
  }
};

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() = default;

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const AudioOptions& options,
                                                       std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio did not start");
  if (Mix_OpenAudio(options.sampleRate, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
    // The error text is taken before SDL audio shuts down, which could replace it.
    auto result = fail("the mixer could not open the device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
  }
  auto impl = std::make_unique<Impl>();
  // At least two: one for music and one for effects.
  const int channels = std::clamp(options.channels, 2, kMaxChannels);
  Mix_AllocateChannels(channels);
  // Keeps the music channel out of the mixer's own channel picking as well as ours.
  Mix_ReserveChannels(1);
  impl->channelVoice.assign(static_cast<size_t>(channels), 0);
  Uint16 format = 0;
  Mix_QuerySpec(&impl->frequency, &format, &impl->outputChannels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
}

bool SdlMixerBackend::Start(const VoiceStart& voice) {
  // Restarting an id frees its old channel first; otherwise the new map entry would hide it and it
  // would stay taken.
  Stop(voice.id);
  if (!voice.clip) return false;
  Mix_Chunk* chunk = _impl->ChunkFor(voice.clip);
  if (!chunk) return false;
  const int channel = _impl->FreeChannel(voice.music);
  if (channel < 0) return false;
  // Set before playing, so the voice does not begin at the volume the channel's last voice left.
  Mix_Volume(channel, GainToVolume(voice.gain));
  if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) return false;
  // Mix_Pause(-1) reached only the channels active at that time, so a voice started during a pause
  // is paused here.
  if (_impl->paused) Mix_Pause(channel);
  _impl->channelVoice[static_cast<size_t>(channel)] = voice.id;
  _impl->voiceChannel[voice.id] = channel;
  return true;
}

void SdlMixerBackend::Stop(VoiceId id) {
  auto it = _impl->voiceChannel.find(id);
  if (it == _impl->voiceChannel.end()) return;
  Mix_HaltChannel(it->second);
  _impl->channelVoice[static_cast<size_t>(it->second)] = 0;
  _impl->voiceChannel.erase(it);
}

void SdlMixerBackend::SetGain(VoiceId id, float gain) {
  auto it = _impl->voiceChannel.find(id);
  if (it != _impl->voiceChannel.end()) Mix_Volume(it->second, GainToVolume(gain));
}

void SdlMixerBackend::SetPaused(bool paused) {
  _impl->paused = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool SdlMixerBackend::IsSounding(VoiceId id) const {
  auto it = _impl->voiceChannel.find(id);
  // A paused channel still counts as playing for the mixer, so a paused voice is sounding.
  return it != _impl->voiceChannel.end() && Mix_Playing(it->second) != 0;
}

void SdlMixerBackend::Update() {
  // Chunks of clips nobody holds any more; a playing voice always holds its clip.
  for (auto it = _impl->chunks.begin(); it != _impl->chunks.end();) {
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = _impl->chunks.erase(it);
    } else {
      ++it;
    }
  }
}

std::string SdlMixerBackend::Describe() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::to_string(_impl->frequency) + " Hz, " + std::to_string(_impl->outputChannels) +
         " channels, " + std::to_string(ChannelCount()) + " mixing channels, driver " +
         (driver ? driver : "none");
}

int SdlMixerBackend::ChannelCount() const { return static_cast<int>(_impl->channelVoice.size()); }

int SdlMixerBackend::CachedClipCount() const { return static_cast<int>(_impl->chunks.size()); }

}  // namespace eng
