// Per-frame cost of many suspended routines: each waits on scaled seconds long enough that no
// routine resumes while measured, so the figure is the scheduler's bookkeeping alone.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

eng::Routine LongWait() { co_await eng::WaitSeconds(1e9f); }
eng::Routine EveryFrame() {
  for (;;) co_await eng::NextFrame();
}

void BM_SuspendedRoutinesFrame(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) eng::Routines::StartDetached(LongWait());
  for (auto _ : state) engine.GetRoutines().ResumeFrame();
  state.counters["routines"] = static_cast<double>(engine.GetRoutines().RunningCount());
}
BENCHMARK(BM_SuspendedRoutinesFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResumedEveryFrame(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) eng::Routines::StartDetached(EveryFrame());
  for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_ResumedEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
