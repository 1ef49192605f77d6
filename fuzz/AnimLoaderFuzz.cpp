/*
 * Turns raw bytes into JSON, hands it to one of three asset loaders and then uses whatever loaded.
 * WithJson is the shared front door: it drops text that is not JSON, so the loaders meet
 * well-formed JSON of any shape. An input the loader refuses ends there; an accepted one is posed,
 * played or sampled, since bad values may only show in use.
 */
#include "fuzz/AnimLoaderFuzz.h"

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Skeleton.h"

namespace fuzz {
namespace {

template <class Fn>
void WithJson(const uint8_t* data, size_t size, Fn&& fn) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The false argument turns exceptions off, so malformed text gives a discarded value instead of
  // a throw. ordered_json keeps object members in text order.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) return;
  std::vector<std::string> errors;
  fn(json, errors);
}

}  // namespace

void SkeletonInput(const uint8_t* data, size_t size) {
  WithJson(data, size, [](const auto& json, std::vector<std::string>& errors) {
    auto skeleton = eng::SkeletonData::Parse(json, "fuzz.json", &errors);
    if (!skeleton) return;
    // Whatever loads must also pose and play.
    eng::Skeleton pose(skeleton);
    eng::AnimationState state(skeleton);
    for (const auto& a : skeleton->Animations()) {
      auto entry = state.SetAnimation(0, a.name, true);
      // The empty listener gives DispatchEvents something to call.
      entry->OnEvent([](eng::TrackEntry&, const eng::EventData&) {});
      // The steps add up to 3.516, so a shorter looped animation also runs past its end.
      for (float dt : {0.f, 0.016f, 0.5f, 3.f}) {
        state.Update(dt);
        state.Apply(pose);
        pose.UpdateWorldTransform();
        state.DispatchEvents();
      }
    }
    for (const auto& s : skeleton->Skins()) pose.SetSkin(s.name);
    for (int i = 0; i < static_cast<int>(skeleton->Slots().size()); ++i) pose.SlotAttachment(i);
  });
}

void ClipInput(const uint8_t* data, size_t size) {
  WithJson(data, size, [](const auto& json, std::vector<std::string>& errors) {
    auto clip = eng::AnimationClip::Parse(json, "fuzz", "fuzz.json", &errors);
    if (!clip) return;
    for (const eng::ClipCurve& c : clip->Curves())
      for (float t : {0.f, clip->Duration() / 2, clip->Duration()}) {
        // A curve may lack either kind of key; Sample is called only with at least one.
        if (!c.vectors.empty()) eng::Sample(c.vectors, t);
        if (!c.numbers.empty()) eng::Sample(c.numbers, t);
      }
  });
}

void ParticleInput(const uint8_t* data, size_t size) {
  WithJson(data, size, [](const auto& json, std::vector<std::string>& errors) {
    auto fx = eng::ParticleEffect::Parse(json, "fuzz.json", &errors);
    if (!fx) return;
    if (!fx->sizeOverLife.empty()) eng::Sample(fx->sizeOverLife, 0.5f);
    if (!fx->colorOverLife.empty()) eng::Sample(fx->colorOverLife, 0.5f);
  });
}

}  // namespace fuzz
