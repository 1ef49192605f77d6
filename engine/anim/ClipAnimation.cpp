/*
 * Plays one clip at a time on an object and its children. Begin resolves each curve's path to an
 * object once; AdvanceAnimation then moves the time, queues the events it passed and poses the
 * targets, and DispatchAnimationEvents delivers the queue later. Each queued event carries the
 * value `_play` had when it was raised, and Begin and Stop raise that counter, so events of an
 * abandoned run are dropped. A clip that reaches its end goes through Finish alone, which leaves
 * the counter as it is, so its last events still arrive.
 */
#include "engine/anim/ClipAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace eng {
namespace {

// Changes alpha alone and keeps the colour, on each sprite and text renderer of this object;
// children are not touched.
void SetAlpha(GameObject& go, float alpha) {
  for (int i = 0; i < go.ComponentCount(); ++i) {
    Component* c = go.ComponentAt(i);
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
      Color color = s->GetColor();
      color.a = alpha;
      s->SetColor(color);
    } else if (auto* t = dynamic_cast<TextRenderer*>(c)) {
      Color color = t->GetColor();
      color.a = alpha;
      t->SetColor(color);
    }
  }
}

// Needs at least one key. A time before the first key gives the first key's value.
const std::string& TextAt(const std::vector<ClipTextKey>& keys, float time) {
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  return keys[i].value;
}

}  // namespace

// Copies the clips and settings but not the playback, queue or listeners. The client base is built
// anew, so the copy is not joined through the original's link.
ClipAnimation::ClipAnimation(const ClipAnimation& other)
    : Behaviour(other),
      detail::AnimationClient(),
      _clips(other._clips),
      _added(other._added),
      _playAutomatically(other._playAutomatically),
      _unscaledTime(other._unscaledTime) {}

ClipAnimation::~ClipAnimation() = default;

void ClipAnimation::SetClips(std::vector<AssetRef<AnimationClip>> clips) {
  // Comes first because `_playing` may belong to the list about to be replaced.
  Stop();
  _clips = std::move(clips);
}

void ClipAnimation::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) return;
  // A clip of the same name is replaced. If the old one is playing it goes on undisturbed, because
  // `_hold` still owns it.
  std::erase_if(_added, [&](const auto& c) { return c->Name() == clip->Name(); });
  _added.push_back(std::move(clip));
}

std::vector<std::string> ClipAnimation::ClipNames() const {
  std::vector<std::string> names;
  for (const auto& ref : _clips)
    if (const AnimationClip* c = ref.Get()) names.push_back(c->Name());
  for (const auto& c : _added) names.push_back(c->Name());
  return names;
}

const AnimationClip* ClipAnimation::Find(std::string_view name) const {
  // Added clips are searched first, so one can stand in for a listed clip of the same name.
  for (const auto& c : _added)
    if (c->Name() == name) return c.get();
  for (const auto& ref : _clips)
    if (const AnimationClip* c = ref.Get(); c && c->Name() == name) return c;
  return nullptr;
}

bool ClipAnimation::Play() {
  // Without a name the order is the reverse of Find: the first listed clip that resolves, then the
  // earliest added one.
  for (const auto& ref : _clips)
    if (const AnimationClip* c = ref.Get()) {
      Begin(c);
      return true;
    }
  if (!_added.empty()) {
    Begin(_added.front().get());
    return true;
  }
  return false;
}

bool ClipAnimation::Play(std::string_view clip) {
  const AnimationClip* c = Find(clip);
  if (!c) {
    Log::Warning("Anim", (GetGameObject() ? GetGameObject()->Name() + ": " : std::string()) +
                             "no clip \"" + std::string(clip) + "\"");
    // A failed lookup leaves whatever is playing alone.
    return false;
  }
  Begin(c);
  return true;
}

void ClipAnimation::Begin(const AnimationClip* clip) {
  _playing = clip;
  _hold.reset();
  // Finds the owner of the raw pointer and shares it. `_playing` and the curve pointers in
  // `_targets` stay valid through `_hold` even if the lists change.
  for (const auto& c : _added)
    if (c.get() == clip) _hold = c;
  for (const auto& ref : _clips)
    if (ref.Get() == clip) _hold = ref.Shared();
  _time = 0;
  ++_play;  // events of what played before never arrive
  _targets.clear();
  Transform* self = GetTransform();
  for (const ClipCurve& curve : clip->Curves()) {
    // The path is resolved once per run, so a child added or renamed later is not picked up. A
    // missing child costs just its own curve.
    Transform* t = curve.path.empty() ? self : (self ? self->Find(curve.path) : nullptr);
    if (!t) {
      Log::Warning("Anim", "clip \"" + clip->Name() + "\" on " +
                               (GetGameObject() ? GetGameObject()->Name() : std::string("?")) +
                               ": no child \"" + curve.path + "\"");
      continue;
    }
    _targets.push_back({Ref<GameObject>(t->GetGameObject()), &curve});
  }
  // Shows the first frame at once instead of leaving the old pose until the next advance.
  Pose(0);
}

void ClipAnimation::Stop() {
  ++_play;
  Finish();
}

void ClipAnimation::Finish() {
  _playing = nullptr;
  _hold.reset();
  _targets.clear();
}

bool ClipAnimation::IsPlaying(std::string_view clip) const {
  return _playing && _playing->Name() == clip;
}

int ClipAnimation::AddEventListener(Listener listener) {
  // An empty listener is not stored and gets 0 as its id.
  if (!listener) return 0;
  _listeners.emplace_back(_nextListener, std::move(listener));
  return _nextListener++;
}

void ClipAnimation::RemoveEventListener(int id) {
  std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void ClipAnimation::Start() {
  if (_playAutomatically && !_playing) Play();
}

// Joining and leaving change neither `_time` nor `_playing`, so a clip interrupted by disabling
// can go on from where it was.
void ClipAnimation::OnEnable() { _link.Join(this); }

void ClipAnimation::OnDisable() { _link.Leave(); }

void ClipAnimation::Pose(float time) {
  for (const Target& target : _targets) {
    GameObject* go = target.object.Get();
    // The target may have been destroyed since Begin; the other targets are still posed.
    if (!go) continue;
    const ClipCurve& c = *target.curve;
    Transform* t = go->GetTransform();
    switch (c.property) {
      case ClipProperty::Position: {
        const Vec2 p = Sample(c.vectors, time);
        t->SetLocalPosition({p.x, p.y, t->LocalPosition().z});
        break;
      }
      case ClipProperty::Scale: {
        const Vec2 s = Sample(c.vectors, time);
        t->SetLocalScale({s.x, s.y, t->LocalScale().z});
        break;
      }
      case ClipProperty::Rotation:
        t->SetLocalRotation(Sample(c.numbers, time));
        break;
      case ClipProperty::Alpha:
        SetAlpha(*go, Sample(c.numbers, time));
        break;
      case ClipProperty::Active: {
        const bool on = Sample(c.numbers, time) > 0.5f;
        // A held value is posed again on every advance, so it is applied just when it differs; the
        // sprite case does the same.
        if (go->ActiveSelf() != on) go->SetActive(on);
        break;
      }
      case ClipProperty::Sprite:
        if (auto* s = go->GetComponent<SpriteRenderer>()) {
          const std::string& id = TextAt(c.texts, time);
          if (s->SpriteId() != id) s->SetSprite(id);
        }
        break;
    }
  }
}

void ClipAnimation::QueueEvents(float from, float to, bool inclusiveEnd) {
  for (const ClipEventData& e : _playing->Events()) {
    if (e.time < from) continue;
    if (e.time > to || (e.time == to && !inclusiveEnd)) break;
    // Copies the names and time, because Finish may release the clip before the event is
    // delivered.
    _queue.push_back({{_playing->Name(), e.name, e.time}, _play});
  }
}

void ClipAnimation::AdvanceAnimation(float scaledDt, float unscaledDt) {
  if (!_playing) return;
  const float dt = _unscaledTime ? unscaledDt : scaledDt;
  if (dt <= 0) return;
  const float d = _playing->Duration();
  const float prev = _time;
  const float next = prev + dt;
  // At 0.3 of a 0.4 clip, a step of 0.2 queues events from 0.3 to 0.4 with the end included, poses
  // 0.4 and finishes. A looping clip without length also ends here, which keeps zero out of the
  // fmod below.
  if (!_playing->Loop() || d <= 0) {
    QueueEvents(prev, next < d ? next : d, next >= d);
    _time = next < d ? next : d;
    Pose(_time);
    // Has to follow Pose, as it clears the targets that Pose walks.
    if (next >= d) Finish();
    return;
  }
  // An "end" event belongs to the loop it ends.
  detail::ForEachLoop(
      prev, next, d, [&](float from, float to, bool endsLoop) { QueueEvents(from, to, endsLoop); });
  // The time is wrapped rather than left to grow: 1.0 in a clip of 0.4 carries on at 0.2.
  _time = static_cast<float>(std::fmod(static_cast<double>(next), d));
  Pose(_time);
}

void ClipAnimation::DispatchAnimationEvents() {
  if (_queue.empty()) return;
  std::vector<Queued> queue;
  queue.swap(_queue);
  GameObject* go = GetGameObject();
  for (const Queued& q : queue) {
    if (q.play != _play) continue;
    const ClipEvent& e = q.event;
    auto listeners = _listeners;  // a listener may remove itself
    for (auto& listener : listeners) {
      auto& fn = listener.second;  // a lambda may not capture a structured binding in clang 14
      // Tested before each call, since an earlier listener may have started or stopped a clip,
      // which ends delivery of this run.
      if (q.play == _play) Guarded("Anim", "a clip event listener", [&] { fn(e); });
    }
    // A listener may have destroyed the object, so its components are looked at only while it is
    // alive. Their count is read again on each pass because a receiver may change it.
    if (!go || !go->IsAlive()) continue;
    for (int i = 0; i < go->ComponentCount(); ++i)
      if (auto* receiver = dynamic_cast<ClipEventReceiver*>(go->ComponentAt(i));
          receiver && q.play == _play)
        Guarded("Anim", "a clip event listener", [&] { receiver->OnClipEvent(e); });
  }
}

}  // namespace eng
