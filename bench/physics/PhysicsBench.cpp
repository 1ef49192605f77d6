// The puzzle's fixed step: balls poured onto the rope board of scenes/RopeDemo (two ropes, 20
// sensor gates, the container and the receiver), stepped by the engine (ropes, transform sync,
// contact events) against a plain Box2D world holding copies of the same bodies, in the same
// run and turn about, so the shared machine's noise falls on both alike. The plain world gets
// each body when the engine's does, so both grow through the same pour. Reported per step:
// the engine's median (the benchmark's time) and raw Box2D's, and their ratio; budget 1.2.
//
// Two moments of a puzzle: the heap landing on the ropes just after the pour, and the heap
// settled on them. Game settings: camera size 4.8 at 540x960, fixed step 0.02 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "bench/support/RawTwin.h"
#include "bench/support/StepTimes.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "tests/support/RopeDemo.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kPourPerStep = 25;

using bench::RawTwin;

enum class Moment { Landing, Settled };

void BM_PuzzleStep(benchmark::State& state, Moment moment) {
  const int balls = static_cast<int>(state.range(0));
  eng::EngineConfig config;
  config.seeded = true;
  eng::Engine engine(config);
  test::RopeDemo demo;
  std::string error;
  if (!demo.Load(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  b2World& world = eng::detail::PhysicsWorld::Get().World();
  RawTwin twin(world);
  const int velocity = eng::Physics2D::VelocityIterations(),
            position = eng::Physics2D::PositionIterations();
  auto stepBoth = [&] {
    engine.Step(kStep);
    twin.Step(velocity, position);
  };
  // A heap bigger than the board was made for gets taller walls and a higher pour.
  const float pourAt = balls > 1000 ? 14.f : 5.f;
  if (balls > 1000) demo.RaiseWalls(pourAt + 3);
  for (int poured = 0; poured < balls; poured += kPourPerStep) {
    demo.Pour(std::min(kPourPerStep, balls - poured), pourAt);
    twin.Catch();
    stepBoth();
  }
  stepBoth();
  for (int i = 0; i < (moment == Moment::Settled ? 400 : 0); ++i) stepBoth();
  b2World& raw = twin.World();

  using Clock = std::chrono::steady_clock;
  bench::StepTimes times;
  auto& pw = eng::detail::PhysicsWorld::Get();
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.Step(kStep);
    auto t1 = Clock::now();
    twin.Step(velocity, position);
    auto t2 = Clock::now();
    double a = std::chrono::duration<double>(t1 - t0).count();
    times.Add(a, std::chrono::duration<double>(t2 - t1).count(), pw);
    state.SetIterationTime(a);
  }
  times.Report(state, world, raw);
}

}  // namespace

// The game's heap (1,000 balls) with a third and three times as many around it.
void PuzzleSizes(benchmark::internal::Benchmark* b) {
  b->Arg(300)->Arg(1000)->Arg(3000)->Iterations(100)->UseManualTime()->Unit(
      benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_PuzzleStep, Landing, Moment::Landing)->Apply(PuzzleSizes);
BENCHMARK_CAPTURE(BM_PuzzleStep, Settled, Moment::Settled)->Apply(PuzzleSizes);
