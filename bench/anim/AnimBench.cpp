// Advancing 100 skeletons of the demo knight (tracks, posing, world transforms) against the
// same keyframe evaluation written as a plain loop over the same data.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/BuildPaths.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

namespace {

constexpr int kSkeletons = 100;
constexpr float kDt = 1.0f / 60.0f;

// Parsed on the first call and then shared. Both benchmarks call it before their timed loop, so
// file reading is not measured.
std::shared_ptr<eng::SkeletonData> Knight() {
  static std::shared_ptr<eng::SkeletonData> data = [] {
    std::ifstream in(std::string(eng::build::kContentDir) + "/skeletons/Knight.json");
    std::vector<std::string> errors;
    return eng::SkeletonData::Parse(nlohmann::ordered_json::parse(in), "Knight", &errors);
  }();
  return data;
}

void BM_AdvanceSkeletons(benchmark::State& state) {
  auto data = Knight();
  std::vector<eng::Skeleton> skeletons;
  std::vector<eng::AnimationState> states;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.emplace_back(data);
    states.emplace_back(data);
    // Odd skeletons attack and even ones idle; the baseline uses the same split, speed and start
    // times, and the two must change together to stay comparable.
    auto entry = states.back().SetAnimation(0, i % 2 ? "attack" : "idle", true);
    entry->SetTimeScale(1.56f);
    // Start times run from 0 to 0.99 s, so the skeletons sample different parts of their
    // animations.
    entry->SetTrackTime(0.01f * static_cast<float>(i));
  }
  for (auto _ : state) {
    for (int i = 0; i < kSkeletons; ++i) {
      states[i].Update(kDt);
      states[i].Apply(skeletons[i]);
      skeletons[i].UpdateWorldTransform();
      states[i].DispatchEvents();
    }
    // Uses a result of the last skeleton so that the optimiser cannot drop the work.
    benchmark::DoNotOptimize(skeletons.back().BoneWorld(1).tx);
  }
  // One item is one skeleton advanced by one frame.
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_AdvanceSkeletons);

// The baseline: linear keys found by a forward scan, posed from setup, no tracks or events.
template <class V>
V Plain(const std::vector<eng::Keyframe<V>>& keys, float t) {
  // Stops at the last key not later than t: with keys at 0, 0.5 and 1, t = 0.7 gives i = 1. The
  // list must not be empty, which the callers check.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  // Outside the keys the nearest end value holds, with no extrapolation.
  if (i + 1 >= keys.size() || t <= keys[0].time)
    return t <= keys[0].time ? keys[0].value : keys[i].value;
  // In the example p = 0.2 / 0.5 = 0.4. The divisor is above zero because here t lies at or after
  // key i and before the next. The easing comes from the earlier key.
  const float p = (t - keys[i].time) / (keys[i + 1].time - keys[i].time);
  return eng::LerpValue(keys[i].value, keys[i + 1].value, eng::Evaluate(keys[i].curve.ease, p));
}

void BM_PlainKeyframeLoop(benchmark::State& state) {
  auto data = Knight();
  const auto& bones = data->Bones();
  struct Plainbody {
    const eng::AnimationData* anim;
    float time;
    std::vector<eng::BonePose> pose;
    std::vector<eng::Color> colors;
    std::vector<eng::Affine2D> world;
  };
  std::vector<Plainbody> bodies;
  for (int i = 0; i < kSkeletons; ++i)
    bodies.push_back({data->FindAnimation(i % 2 ? "attack" : "idle"), 0.01f * static_cast<float>(i),
                      std::vector<eng::BonePose>(bones.size()),
                      std::vector<eng::Color>(data->Slots().size()),
                      std::vector<eng::Affine2D>(bones.size())});
  for (auto _ : state) {
    for (Plainbody& b : bodies) {
      // Each step adds 1.56 / 60 = 0.026 s and wraps at the duration, which makes the animation
      // loop.
      b.time = std::fmod(b.time + kDt * 1.56f, b.anim->duration);
      // Reset each frame because the timelines below add to position and rotation and multiply
      // scale; without it the changes would pile up.
      for (size_t k = 0; k < bones.size(); ++k)
        b.pose[k] = {bones[k].position, bones[k].rotation, bones[k].scale};
      for (size_t k = 0; k < b.colors.size(); ++k) b.colors[k] = data->Slots()[k].color;
      for (const eng::BoneTimeline& tl : b.anim->bones) {
        eng::BonePose& p = b.pose[static_cast<size_t>(tl.bone)];
        if (!tl.translate.empty()) p.position = p.position + Plain(tl.translate, b.time);
        if (!tl.rotate.empty()) p.rotation += Plain(tl.rotate, b.time);
        if (!tl.scale.empty()) {
          const eng::Vec2 s = Plain(tl.scale, b.time);
          p.scale = {p.scale.x * s.x, p.scale.y * s.y};
        }
      }
      // Slot colours replace the setup colour instead of combining with it.
      for (const eng::SlotTimeline& tl : b.anim->slots)
        if (!tl.color.empty()) b.colors[static_cast<size_t>(tl.slot)] = Plain(tl.color, b.time);
      for (size_t k = 0; k < bones.size(); ++k) {
        const eng::Affine2D local =
            eng::LocalAffine(b.pose[k].position, b.pose[k].rotation, b.pose[k].scale);
        // Relies on parents standing before their children in the bone list; otherwise a child
        // would use its parent's transform from the previous frame.
        b.world[k] =
            bones[k].parent < 0 ? local : b.world[static_cast<size_t>(bones[k].parent)] * local;
      }
    }
    benchmark::DoNotOptimize(bodies.back().world[1].tx);
  }
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_PlainKeyframeLoop);

}  // namespace
