/*
 * Keeps a source's playback settings and applies them to the voice it plays on the engine's audio
 * system. Play gets a voice id from the system and stores it with a weak pointer; the volume, mute
 * and loop setters reach that voice through PlayingSystem. The system can end a voice by itself,
 * so a stored id may outlive its sound and is checked on each use.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

// _voice and _system keep their defaults, so the copy starts silent and cannot stop the original's
// voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      _clip(other._clip),
      _volume(other._volume),
      _loop(other._loop),
      _mute(other._mute),
      _music(other._music) {}

AudioSource::~AudioSource() { Stop(); }

AudioSystem* AudioSource::PlayingSystem() const {
  if (_voice == 0) return nullptr;
  auto system = _system.lock();
  // The engine owns the system; a live source's engine outlives this call.
  return system && system->IsPlaying(_voice) ? system.get() : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves the sound playing.
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  // A muted source sends 0 here; the stored volume is heard once it is unmuted.
  if (AudioSystem* system = PlayingSystem()) system->SetVoiceGain(_voice, EffectiveGain());
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (AudioSystem* system = PlayingSystem()) system->SetVoiceLoop(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  if (AudioSystem* system = PlayingSystem()) system->SetVoiceGain(_voice, EffectiveGain());
}

void AudioSource::SetMusic(bool music) { _music = music; }

void AudioSource::Play() {
  // Stopping comes before the checks, so a Play that is then refused still ends the earlier sound.
  Stop();
  const std::string& who = GetGameObject() ? GetGameObject()->Name() : Name();
  if (!IsAlive()) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("Audio", "cannot play a disabled audio source (" + who + ")");
    return;
  }
  if (!_clip) {
    Log::Warning("Audio", "audio source " + who + " has no clip to play");
    return;
  }
  if (_clip->Frames() == 0) {
    Log::Warning("Audio", "clip " + _clip->Name() + " is empty; " + who + " plays nothing");
    return;
  }
  auto system = AudioSystem::Shared();
  _voice = system->StartVoice(this, _clip, EffectiveGain(), _loop, _music);
  // Held weakly, so a source does not keep the system alive after its engine lets go.
  _system = system;
}

void AudioSource::Stop() {
  if (_voice == 0) return;
  // A system that is already gone took its voices with it, so only the handle is left to clear.
  if (auto system = _system.lock()) system->StopVoice(_voice);
  _voice = 0;
  _system.reset();
}

bool AudioSource::IsPlaying() const { return IsAlive() && PlayingSystem() != nullptr; }

float AudioSource::GetTime() const {
  AudioSystem* system = PlayingSystem();
  return system ? static_cast<float>(system->VoiceTime(_voice)) : 0.0f;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
