// Skeletons: bones, slots, skins and keyed animations in JSON. Whatever loads must also pose and
// play every animation.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/JsonReader.h"
#include "tests/fuzz/FuzzTarget.h"

ROPEFALL_FUZZ_TARGET(skeleton) {
  std::vector<std::string> errors;
  const std::optional<eng::Json> json = eng::JsonReader("fuzz.json", &errors).Parse(input);
  if (!json) return;
  auto skeleton = eng::SkeletonData::Parse(*json, "fuzz.json", &errors);
  // One way only: a skeleton that fails to load must leave an error, while one that loads may
  // still come with some.
  FUZZ_CHECK(skeleton || !errors.empty());
  if (!skeleton) return;
  eng::Skeleton pose(skeleton);
  eng::AnimationState state(skeleton);
  for (const auto& a : skeleton->Animations()) {
    auto entry = state.SetAnimation(0, a.name, true);
    // An empty listener is enough to give DispatchEvents something to call.
    entry->OnEvent([](eng::TrackEntry&, const eng::EventData&) {});
    // The zero step applies the pose before time has moved; the 3 s step can run past the end of a
    // short loop.
    for (float dt : {0.f, 0.016f, 0.5f, 3.f}) {
      state.Update(dt);
      state.Apply(pose);
      pose.UpdateWorldTransform();
      state.DispatchEvents();
    }
  }
  for (const auto& s : skeleton->Skins()) pose.SetSkin(s.name);
  // Runs after the skin loop, so the slots are read with the last skin set.
  for (int i = 0; i < static_cast<int>(skeleton->Slots().size()); ++i) pose.SlotAttachment(i);
}
