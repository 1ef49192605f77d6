/*
 * Routes play requests to audio sources, with the switches in AudioSettings checked when a request
 * arrives. An effect takes a free source from GetSource, finds its entry with FindInfo and lets
 * the entry play itself; music skips the pool and uses musicSource. While enabled, the manager
 * also listens to the sound and music switches, and both listeners end in ApplyMusicMute.
 */
#include "foundation/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "foundation/audio/AudioClipPlayer.h"
#include "foundation/audio/AudioSettings.h"

namespace ropefall {

// Entry names are rebuilt from their types here, so a name written in content has no lasting
// effect.
void AudioManager::Awake() { OnValidate(); }

void AudioManager::OnEnable() {
  AudioSettings* settings = AudioSettings::Instance();
  settings->isSoundOn.onValueChange.AddListener(this, &AudioManager::OnSoundSettingChanged);
  settings->isMusicOn.onValueChange.AddListener(this, &AudioManager::OnMusicSettingChanged);
  // The music switch holds from the start, not only from its next change.
  ApplyMusicMute(settings->isSoundOn.Value(), settings->isMusicOn.Value());
}

void AudioManager::Start() { PlayMusic(AudioType::BGM_Home); }

// Removes the same two listeners that OnEnable added; the pairs must stay matched, or a disabled
// manager would go on reacting to the switches.
void AudioManager::OnDisable() {
  AudioSettings* settings = AudioSettings::Instance();
  settings->isSoundOn.onValueChange.RemoveListener(this, &AudioManager::OnSoundSettingChanged);
  settings->isMusicOn.onValueChange.RemoveListener(this, &AudioManager::OnMusicSettingChanged);
}

eng::AudioSource* AudioManager::GetSource() {
  for (const auto& ref : _sources) {
    eng::AudioSource* source = ref.Get();
    // A source whose clip is still loading is not playing yet, so without the IsWaiting test a
    // second effect could take it over before the first is heard.
    if (source && !source->IsPlaying() && !AudioClipPlayer::IsWaiting(source)) return source;
  }
  if (static_cast<int>(_sources.size()) >= maxSource || !GetGameObject()) return nullptr;
  eng::AudioSource* added = GetGameObject()->AddComponent<eng::AudioSource>();
  _sources.emplace_back(added);
  return added;
}

AudioInfoWithType* AudioManager::FindInfo(AudioType type) {
  for (AudioInfoWithType& info : audioInfos)
    if (info.type == type) return &info;
  return nullptr;
}

void AudioManager::PlayAudio(AudioType type) {
  if (!AudioSettings::Instance()->isSoundOn.Value()) return;
  eng::AudioSource* source = GetSource();
  if (!source) return;
  AudioInfoWithType* info = FindInfo(type);
  if (!info) return;
  info->PlayClip(source);
}

bool AudioManager::PlayAudio(AudioType type, float timeBetweenPlays) {
  if (!AudioSettings::Instance()->isSoundOn.Value()) return false;
  eng::AudioSource* source = GetSource();
  if (!source) return false;
  AudioInfoWithType* info = FindInfo(type);
  if (!info) return false;
  const float now = static_cast<float>(eng::Time::TimeSinceStart());
  // The gap must be strictly longer than asked. With timeBetweenPlays 0.5 and a last play at 10.0,
  // a call at 10.25 is refused (0.5 < 0.25 is false) and one at 10.75 plays and moves the mark to
  // 10.75. A refused call leaves the mark alone, so repeated calls do not postpone the next play.
  if (!(timeBetweenPlays < now - info->timeOfLastAudio)) return false;
  info->timeOfLastAudio = now;
  info->PlayClip(source);
  return true;
}

void AudioManager::PlayAudio(BaseAudio& clip) {
  if (!AudioSettings::Instance()->isSoundOn.Value()) return;
  eng::AudioSource* source = GetSource();
  if (!source) return;
  clip.PlayClip(source);
}

// Only the sound switch is tested. With music off the track still starts, on the source
// ApplyMusicMute has muted, so it can be heard as soon as music is turned on.
void AudioManager::PlayMusic(AudioType type) {
  if (!AudioSettings::Instance()->isSoundOn.Value()) return;
  AudioInfoWithType* info = FindInfo(type);
  if (!info) return;
  info->PlayClip(musicSource.Get());
}

// Not gated by the settings, so a sound that is already running can be stopped after sound was
// switched off.
void AudioManager::StopAudio(AudioType type) {
  if (AudioInfoWithType* info = FindInfo(type)) info->StopAudio();
}

void AudioManager::StopMusic() {
  if (eng::AudioSource* source = musicSource.Get()) source->Stop();
}

void AudioManager::PlayVibrate(float amplitude, float frequency) {
  if (!AudioSettings::Instance()->isVibrateOn.Value()) return;
  eng::Platform::Get().GetHaptics().Vibrate(amplitude, frequency);
}

void AudioManager::OnValidate() {
  for (AudioInfoWithType& info : audioInfos) info.SetName();
}

// The changed switch arrives as the argument; the other one is read from the settings.
void AudioManager::OnSoundSettingChanged(bool isOn) {
  ApplyMusicMute(isOn, AudioSettings::Instance()->isMusicOn.Value());
}

void AudioManager::OnMusicSettingChanged(bool isOn) {
  ApplyMusicMute(AudioSettings::Instance()->isSoundOn.Value(), isOn);
}

void AudioManager::ApplyMusicMute(bool soundOn, bool musicOn) {
  // Music is heard only with both switches on: sound on and music off gives !(true && false),
  // which mutes. Muting rather than stopping lets the track keep its place.
  if (eng::AudioSource* source = musicSource.Get()) source->SetMute(!(soundOn && musicOn));
}

void AudioManager::Reflect(eng::TypeBuilder<AudioManager>& t) {
  t.Field("musicSource", &AudioManager::musicSource);
  t.Field("audioInfos", &AudioManager::audioInfos).UniqueKey("type");
  t.Field("maxSource", &AudioManager::maxSource);
}

ENG_REGISTER_TYPE(AudioManager);

}  // namespace ropefall
