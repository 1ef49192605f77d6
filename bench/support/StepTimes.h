#pragma once
// The samples of a fixed-step benchmark, engine against its raw Box2D twin turn about, and the
// counters both physics benchmarks report from them: the medians of the engine's step and of
// raw Box2D's, their ratio (the budget's figure), where the engine's step went (its physics,
// and Box2D's share of that), how many dynamic bodies each world keeps awake, and how many
// contact pairs the engine's world holds.

#include <benchmark/benchmark.h>

#include <vector>

#include <box2d/box2d.h>

#include "bench/support/Median.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace bench {

class StepTimes {
 public:
  // One turn: the engine's frame and raw Box2D's step, in seconds.
  void Add(double engine, double raw, const eng::detail::PhysicsWorld& world) {
    _engine.push_back(engine);
    _raw.push_back(raw);
    _physics.push_back(world.LastStepSeconds());
    _box2d.push_back(world.LastBox2DSeconds());
  }

  void Report(benchmark::State& state, b2World& engineWorld, b2World& rawWorld) const {
    const double mine = Median(_engine), box2d = Median(_raw);
    state.counters["engine_ms"] = mine * 1e3;
    state.counters["box2d_ms"] = box2d * 1e3;
    state.counters["ratio"] = box2d > 0 ? mine / box2d : 0;
    state.counters["physics_ms"] = Median(_physics) * 1e3;
    state.counters["its_box2d_ms"] = Median(_box2d) * 1e3;
    state.counters["bodies"] = static_cast<double>(engineWorld.GetBodyCount());
    state.counters["awake"] = Awake(engineWorld);
    state.counters["box2d_awake"] = Awake(rawWorld);
    // Pairs whose fattened boxes overlap, and those of them really touching: the broad phase's
    // margin makes the first far larger than the second for small shapes.
    state.counters["contacts"] = static_cast<double>(engineWorld.GetContactCount());
    state.counters["touching"] = Touching(engineWorld);
  }

 private:
  static double Awake(b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
      n += b->IsAwake() && b->GetType() == b2_dynamicBody;
    return static_cast<double>(n);
  }

  static double Touching(b2World& w) {
    int n = 0;
    for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return static_cast<double>(n);
  }

  std::vector<double> _engine, _raw, _physics, _box2d;
};

}  // namespace bench
