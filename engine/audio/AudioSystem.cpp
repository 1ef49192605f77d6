#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {
namespace {

constexpr double kEndEpsilon = 1e-9;

struct Entry {
  Engine* engine;
  std::weak_ptr<AudioSystem> system;
};

// One entry per engine that has sound. The engine's hook owns the system, so an entry goes
// stale exactly when its engine is gone; stale entries are dropped on the next look-up.
std::vector<Entry>& Registry() {
  static std::vector<Entry> registry;
  return registry;
}

std::shared_ptr<AudioSystem> Lookup(Engine* engine) {
  auto& registry = Registry();
  std::erase_if(registry, [](const Entry& e) { return e.system.expired(); });
  for (auto& e : registry)
    if (e.engine == engine) return e.system.lock();
  return nullptr;
}

VoiceId NextVoiceId() {
  // Shared by every engine so an id never names two voices, even across engines.
  static VoiceId next = 1;
  return next++;
}

}  // namespace

AudioSystem::AudioSystem(Engine* engine)
    : _engine(engine), _backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (auto& v : _voices) _backend->Stop(v.id);
  _voices.clear();
  _backend.reset();
}

std::shared_ptr<AudioSystem> AudioSystem::Shared() {
  Engine& engine = Engine::Get();
  if (auto existing = Lookup(&engine)) return existing;
  std::shared_ptr<AudioSystem> system(new AudioSystem(&engine));
  Registry().push_back({&engine, system});
  // The hook holds the only owning pointer: the system goes when the engine drops its hooks.
  engine.AddHook(FramePhase::AfterUpdate, [system] { system->OnFrame(); });
  return system;
}

AudioSystem& AudioSystem::Get() { return *Shared(); }

AudioSystem* AudioSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? Lookup(engine).get() : nullptr;
}

bool AudioSystem::Configure(const AudioOptions& options) {
  // Close any device first: SDL2_mixer keeps one open device per process.
  SetBackend(nullptr);
  if (!options.useDevice) {
    Log::Info("Audio", "no audio device asked for; using the null back end");
    return false;
  }
  std::string error;
  auto device = SdlMixerBackend::Open(options, &error);
  if (!device) {
    Log::Warning("Audio", "cannot open the audio device (" + error + "); using the null back end");
    return false;
  }
  Log::Info("Audio", "SDL2_mixer back end: " + device->Describe());
  SetBackend(std::move(device));
  return true;
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  for (auto& v : _voices) _backend->Stop(v.id);
  _backend = std::move(backend);
  if (_paused) _backend->SetPaused(true);
  // Clips in flight start over on the new device; the bookkeeping keeps its own time.
  for (auto& v : _voices) _backend->Start(StartFor(v));
}

void AudioSystem::SetMasterVolume(float volume) {
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
  for (auto& v : _voices) _backend->SetGain(v.id, v.gain * _masterVolume);
}

double AudioSystem::VoiceTime(VoiceId id) const {
  const Voice* v = FindVoice(id);
  return v ? v->time : 0;
}

AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) {
  if (id == 0) return nullptr;
  auto it =
      std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
  return it == _voices.end() ? nullptr : &*it;
}

const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) const {
  return const_cast<AudioSystem*>(this)->FindVoice(id);
}

VoiceStart AudioSystem::StartFor(const Voice& v) const {
  VoiceStart s;
  s.id = v.id;
  s.clip = v.clip;
  s.gain = v.gain * _masterVolume;
  s.loop = v.loop;
  s.music = v.music;
  return s;
}

VoiceId AudioSystem::StartVoice(AudioSource* owner, std::shared_ptr<const AudioClip> clip,
                                float gain, bool loop, bool music) {
  if (!clip || clip->Frames() == 0) return 0;
  Voice v;
  v.id = NextVoiceId();
  v.owner = owner;
  v.clip = std::move(clip);
  v.duration = v.clip->PreciseDuration();
  v.gain = gain;
  v.loop = loop;
  v.music = music;
  v.startFrame = _engine->GetTime().frameCount;
  v.startedInFrame = _engine->InFrame();
  _voices.push_back(v);
  _backend->Start(StartFor(v));
  return v.id;
}

void AudioSystem::StopVoice(VoiceId id) {
  auto it =
      std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
  if (it == _voices.end()) return;
  _voices.erase(it);
  _backend->Stop(id);
}

void AudioSystem::SetVoiceGain(VoiceId id, float gain) {
  if (Voice* v = FindVoice(id)) {
    v->gain = gain;
    _backend->SetGain(id, gain * _masterVolume);
  }
}

void AudioSystem::SetVoiceLoop(VoiceId id, bool loop) {
  if (Voice* v = FindVoice(id)) v->loop = loop;
}

void AudioSystem::OnFrame() {
  const bool paused = _engine->Paused();
  if (paused != _paused) {
    _paused = paused;
    _backend->SetPaused(paused);
  }
  if (!paused) {
    const double dt = _engine->GetTime().unscaledDeltaTime;
    const int64_t frame = _engine->GetTime().frameCount;
    for (size_t i = 0; i < _voices.size();) {
      Voice& v = _voices[i];
      const AudioSource* owner = v.owner.Get();
      // A source that went away without stopping (destroyed this frame) falls silent now.
      bool ended = !owner || !owner->IsActiveAndEnabled();
      // The frame's time went by before a voice started inside it.
      if (!ended && !(v.startedInFrame && v.startFrame == frame)) {
        v.time += dt;
        if (v.time + kEndEpsilon >= v.duration) {
          if (v.loop) {
            v.time -= v.duration * std::floor((v.time + kEndEpsilon) / v.duration);
            if (v.time < 0) v.time = 0;
            // Looping was switched on after a one-shot start: the device needs the clip again.
            if (!_backend->IsSounding(v.id)) _backend->Start(StartFor(v));
          } else {
            ended = true;
          }
        }
      }
      if (ended) {
        const VoiceId id = v.id;
        _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(i));
        _backend->Stop(id);
      } else {
        ++i;
      }
    }
  }
  _backend->Update();
}

}  // namespace eng
