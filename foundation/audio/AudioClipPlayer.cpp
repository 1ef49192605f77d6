/*
 * Numbers every playback request and remembers, per source, the latest one still loading. Play
 * starts a finished clip at once or attaches a callback to the load, and that callback plays only
 * while its serial is still the recorded one.
 */
#include "foundation/audio/AudioClipPlayer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {
namespace {

struct Requests {
  uint64_t latest = 0;   // serial of the source's latest request
  bool waiting = false;  // that request waits for its load
};

struct State {
  std::unordered_map<uint64_t, Requests> bySource;  // by the source's instance id
  uint64_t nextSerial = 1;
};

// The reset hook is registered once, while the state is first built. It must not run during that
// registration, since it calls Shared() itself.
State& Shared() {
  static State state = [] {
    StaticRegistry::Register("AudioClipPlayer", [] { Shared() = State{}; });
    return State{};
  }();
  return state;
}

void Start(eng::AudioSource& source, std::shared_ptr<const eng::AudioClip> clip, float volume,
           bool loop) {
  source.SetClip(std::move(clip));
  source.SetVolume(volume);
  source.SetLoop(loop);
  source.Play();
}

}  // namespace

void AudioClipPlayer::Play(eng::AssetHandle<eng::AudioClip>& handle, const std::string& clipId,
                           eng::AudioSource* source, float volume, bool loop) {
  if (!source || !source->IsAlive()) return;
  if (!handle.IsValid()) handle = eng::AssetDatabase::Get().LoadAsync<eng::AudioClip>(clipId);

  State& state = Shared();
  const uint64_t sourceId = source->InstanceId();
  const uint64_t serial = state.nextSerial++;

  if (handle.IsDone()) {
    state.bySource.erase(sourceId);  // anything still loading for this source is outdated now
    if (handle.Succeeded())
      Start(*source, handle.Shared(), volume, loop);
    else
      eng::Log::Warning("Audio", "clip \"" + clipId + "\" did not load: " + handle.Error());
    return;
  }

  state.bySource[sourceId] = Requests{serial, true};
  // The Ref lets the callback notice a destroyed source; the separate id still finds the entry
  // then.
  handle.OnCompleted([target = eng::Ref<eng::AudioSource>(source), sourceId, serial, volume,
                      loop](const eng::AssetHandle<eng::AudioClip>& done) {
    State& now = Shared();
    auto it = now.bySource.find(sourceId);
    // If clip A got serial 1 and clip B serial 2, A's callback sees latest 2 and leaves B's entry
    // alone.
    if (it == now.bySource.end() || it->second.latest != serial)
      return;  // a newer request took the source
    // Erased before the checks below, so a failed load or destroyed source does not stay marked as
    // waiting.
    now.bySource.erase(it);
    eng::AudioSource* live = target.Get();
    if (!live) return;
    if (done.Succeeded())
      Start(*live, done.Shared(), volume, loop);
    else
      eng::Log::Warning("Audio", "clip \"" + done.Id() + "\" did not load: " + done.Error());
  });
}

bool AudioClipPlayer::IsWaiting(const eng::AudioSource* source) {
  if (!source) return false;
  const State& state = Shared();
  auto it = state.bySource.find(source->InstanceId());
  return it != state.bySource.end() && it->second.waiting;
}

}  // namespace ropefall
