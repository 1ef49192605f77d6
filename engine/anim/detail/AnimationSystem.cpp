/*
 * Runs the animated clients of the current engine from two frame hooks. Links put each client in
 * one of two lists: the Animation hook advances the first and then dispatches its events, while
 * the BeforeRender hook only advances the second. Removal during a pass nulls the slot and Compact
 * erases it later, so the indices of a running loop stay valid.
 */
#include "engine/anim/detail/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace eng::detail {
namespace {

struct Binding {
  Engine* engine = nullptr;
  AnimationSystem* system = nullptr;
};

Binding& Bound() {
  static Binding binding;
  return binding;
}

}  // namespace

AnimationSystem* AnimationSystem::Current() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  Binding& b = Bound();
  if (b.system && b.engine == engine) return b.system;
  // The hooks own the system, so it goes when the engine drops its hooks.
  auto system = std::make_shared<AnimationSystem>();
  b.engine = engine;
  b.system = system.get();
  engine->AddHook(FramePhase::Animation, [system] { system->Animate(); });
  engine->AddHook(FramePhase::BeforeRender, [system] { system->BeforeRender(); });
  return b.system;
}

AnimationSystem* AnimationSystem::Existing() {
  Engine* engine = Engine::Current();
  const Binding& b = Bound();
  return engine && b.engine == engine ? b.system : nullptr;
}

AnimationSystem::~AnimationSystem() {
  Binding& b = Bound();
  // A system for a newer engine may already be bound, so only the one still bound clears the
  // binding.
  if (b.system == this) b = {};
}

void AnimationSystem::Add(AnimationClient* client, Phase phase) {
  auto& list = phase == Phase::Animate ? _animate : _beforeRender;
  // A client already listed keeps its one slot. One that leaves and rejoins during a pass has a
  // nulled slot, so it goes to the end.
  if (std::find(list.begin(), list.end(), client) == list.end()) list.push_back(client);
}

void AnimationSystem::Remove(AnimationClient* client) {
  for (auto* list : {&_animate, &_beforeRender}) {
    auto it = std::find(list->begin(), list->end(), client);
    if (it == list->end()) continue;
    // The count covers passes over both lists, so a slot nulled in the list not being run waits
    // for that list's own Compact.
    if (_passes > 0)
      *it = nullptr;
    else
      list->erase(it);
  }
}

int AnimationSystem::ClientCount() const {
  // Slots nulled during a pass are not counted.
  return static_cast<int>(
      std::count_if(_animate.begin(), _animate.end(), [](auto* c) { return c; }) +
      std::count_if(_beforeRender.begin(), _beforeRender.end(), [](auto* c) { return c; }));
}

void AnimationSystem::Compact(std::vector<AnimationClient*>& list) {
  if (_passes == 0) std::erase(list, nullptr);
}

void AnimationSystem::Animate() {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  ++_passes;
  // Clients added during the pass wait for the next frame.
  const size_t count = _animate.size();
  // Indexed, since a client added during a call can reallocate the vector and would break
  // iterators.
  for (size_t i = 0; i < count; ++i)
    if (AnimationClient* c = _animate[i]) c->AdvanceAnimation(scaled, unscaled);
  // Slots are read again here, so a client removed by an earlier handler gets no events.
  for (size_t i = 0; i < count && i < _animate.size(); ++i)
    if (AnimationClient* c = _animate[i]) c->DispatchAnimationEvents();
  --_passes;
  Compact(_animate);
}

void AnimationSystem::BeforeRender() {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  ++_passes;
  const size_t count = _beforeRender.size();
  for (size_t i = 0; i < count; ++i)
    if (AnimationClient* c = _beforeRender[i]) c->AdvanceAnimation(scaled, unscaled);
  --_passes;
  Compact(_beforeRender);
}

void AnimationLink::Join(AnimationClient* client, AnimationSystem::Phase phase) {
  // With no engine _client stays null, and a later Leave does nothing.
  if (auto* system = AnimationSystem::Current()) {
    system->Add(client, phase);
    _client = client;
  }
}

void AnimationLink::Leave() {
  if (!_client) return;
  // Existing, not Current, so that leaving never creates a system just to remove a client from it.
  if (auto* system = AnimationSystem::Existing()) system->Remove(_client);
  _client = nullptr;
}

}  // namespace eng::detail
