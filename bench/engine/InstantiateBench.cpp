// Cost of instantiating and destroying small object trees (a root, two children, a behaviour).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

// Times rounds of 1000 clones taken from one inactive template, each switched on and then
// destroyed, with the engine step inside the timed loop so that a round also pays for its own
// deferred destruction.
struct Payload : eng::Behaviour {
  float speed = 1;
  eng::Ref<eng::Transform> target;
};

eng::GameObject* MakeTemplate() {
  auto* root = eng::GameObject::Create("Small");
  auto* a = eng::GameObject::Create("A", root->GetTransform());
  eng::GameObject::Create("B", root->GetTransform());
  // The target is a child of the same tree, so the template holds an internal reference besides
  // its plain field.
  root->AddComponent<Payload>()->target = a->GetTransform();
  // The template stays off while the benchmark switches on each clone itself, which puts
  // activation in the measured time.
  root->SetActive(false);
  return root;
}

void BM_InstantiateAndDestroy1000(benchmark::State& state) {
  eng::Engine engine;
  engine.Scenes().CreateScene("Bench");
  eng::GameObject* original = MakeTemplate();
  std::vector<eng::GameObject*> clones;
  clones.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      eng::GameObject* clone = eng::Instantiate(original);
      clone->SetActive(true);
      clones.push_back(clone);
    }
    for (auto* c : clones) eng::Destroy(c);
    // Without this the next round would call Destroy again on clones already gone; the reserved
    // capacity stays, so no vector growth is timed.
    clones.clear();
    engine.Step(1.0f / 60.0f);  // destruction happens at the end of the frame
  }
}
BENCHMARK(BM_InstantiateAndDestroy1000)->Unit(benchmark::kMillisecond);

}  // namespace
