// Cost of dispatching a signal to 100 member-function listeners on plain objects, against the
// same calls made through a plain vector of std::function (the floor a multicast can reach).

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/signals/TypedSignal.h"

namespace {

constexpr int kListeners = 100;

struct Listener {
  int total = 0;
  void OnValue(int v) { total += v; }
};

struct ComponentListener : eng::Behaviour {
  int total = 0;
  void OnValue(int v) { total += v; }
};

void BM_SignalDispatch100PlainListeners(benchmark::State& state) {
  std::vector<Listener> listeners(kListeners);
  ropefall::TypedSignal<int> signal;
  for (Listener& l : listeners) signal.AddListener(&l, &Listener::OnValue);
  for (auto _ : state) {
    signal.Dispatch(1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().total);
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_SignalDispatch100PlainListeners);

// Listeners that are engine components, so every call checks the object is still alive.
void BM_SignalDispatch100ComponentListeners(benchmark::State& state) {
  eng::Engine engine;
  eng::GameObject* go = eng::GameObject::Create("Listeners");
  ropefall::TypedSignal<int> signal;
  for (int i = 0; i < kListeners; ++i)
    signal.AddListener(go->AddComponent<ComponentListener>(), &ComponentListener::OnValue);
  for (auto _ : state) {
    signal.Dispatch(1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_SignalDispatch100ComponentListeners);

void BM_RawFunctionVector100(benchmark::State& state) {
  std::vector<Listener> listeners(kListeners);
  std::vector<std::function<void(int)>> calls;
  for (Listener& l : listeners) calls.emplace_back([&l](int v) { l.OnValue(v); });
  for (auto _ : state) {
    for (auto& call : calls) call(1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().total);
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_RawFunctionVector100);

// Subscribing and unsubscribing one listener among 100, as a component does on enable/disable.
void BM_SignalAddRemoveAmong100(benchmark::State& state) {
  std::vector<Listener> listeners(kListeners + 1);
  ropefall::TypedSignal<int> signal;
  for (int i = 0; i < kListeners; ++i) signal.AddListener(&listeners[i], &Listener::OnValue);
  Listener& toggled = listeners.back();
  for (auto _ : state) {
    signal.AddListener(&toggled, &Listener::OnValue);
    signal.RemoveListener(&toggled, &Listener::OnValue);
  }
}
BENCHMARK(BM_SignalAddRemoveAmong100);

}  // namespace
