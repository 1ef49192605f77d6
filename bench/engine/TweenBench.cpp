// Per-frame cost of advancing many live tweens: the TweenManager's Update alone, as the engine
// calls it once per frame.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Floats through a getter and a setter, looping forever so every one stays live.
void BM_TweenUpdateFloats(benchmark::State& state) {
  eng::Engine engine;
  const auto count = static_cast<size_t>(state.range(0));
  std::vector<float> values(count);
  for (size_t i = 0; i < count; ++i) {
    float* v = &values[i];
    eng::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f,
                    0.5f + 0.001f * static_cast<float>(i % 500))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::OutQuad);
  }
  eng::TweenManager& tweens = engine.GetTweens();
  tweens.Update(kFrame, kFrame);  // every tween starts (reads its start value) here
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
}
BENCHMARK(BM_TweenUpdateFloats)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Local positions of transforms, each tween bound to (and checking) its transform every frame.
void BM_TweenUpdateTransforms(benchmark::State& state) {
  eng::Engine engine;
  const auto count = static_cast<size_t>(state.range(0));
  for (size_t i = 0; i < count; ++i) {
    eng::GameObject* go = eng::GameObject::Create("t");
    eng::Tweens::LocalMove(go->GetTransform(), {1, 2, 0},
                           0.5f + 0.001f * static_cast<float>(i % 500))
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutSine);
  }
  eng::TweenManager& tweens = engine.GetTweens();
  tweens.Update(kFrame, kFrame);
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
}
BENCHMARK(BM_TweenUpdateTransforms)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Churn: 100 short tweens created and finished every frame on top of 10,000 live ones, so the
// pool's reuse and the sweep are in the figure too.
void BM_TweenUpdateWithChurn(benchmark::State& state) {
  eng::Engine engine;
  const auto count = static_cast<size_t>(state.range(0));
  std::vector<float> values(count);
  for (size_t i = 0; i < count; ++i) {
    float* v = &values[i];
    eng::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f)
        .SetLoops(-1, eng::LoopType::Yoyo);
  }
  float sink = 0;
  eng::TweenManager& tweens = engine.GetTweens();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) eng::Tweens::Float(0, 1, 0, [&sink](float x) { sink += x; });
    tweens.Update(kFrame, kFrame);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenUpdateWithChurn)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
