// Engine shutdown while the game is still busy: objects that spawn more from OnDestroy,
// routines whose locals spawn from their destructors, tweens in flight.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "tests/support/Harness.h"

namespace {

using eng::GameObject;

struct Life {
  int awakes = 0;
  int destroys = 0;
  int routineFrames = 0;
  int routineFramesEnded = 0;
};

eng::Routine Lingers(Life* life, int generations);

// Spawns a younger generation from OnDestroy, and starts a tween and a routine there too.
class Spawner : public eng::Behaviour {
 public:
  Spawner(Life* life_, int generations_) : life(life_), generations(generations_) {}
  Life* life;
  int generations;
  float value = 0;

  void Awake() override { ++life->awakes; }
  void OnDestroy() override {
    ++life->destroys;
    if (generations == 0) return;
    eng::Tweens::Float(0, 1, 5, [](float) {});
    eng::Routines::StartDetached(Lingers(life, generations - 1));
    GameObject::Create("Spawned")->AddComponent<Spawner>(life, generations - 1);
  }
};

// A local that spawns an object and starts a routine when the routine's frame is destroyed.
struct SpawnsWhenDropped {
  Life* life;
  int generations;
  ~SpawnsWhenDropped() {
    ++life->routineFramesEnded;
    if (generations == 0) return;
    GameObject::Create("FromRoutine")->AddComponent<Spawner>(life, generations - 1);
    eng::Routines::StartDetached(Lingers(life, generations - 1));
  }
};

eng::Routine Lingers(Life* life, int generations) {
  ++life->routineFrames;
  SpawnsWhenDropped local{life, generations};
  co_await eng::WaitSeconds(1000);
}

TEST(EngineShutdownTest, TeardownSettlesWhatItsOwnCallbacksStart) {
  Life life;
  {
    test::Harness h;
    auto* inScene = GameObject::Create("InScene");
    inScene->AddComponent<Spawner>(&life, 3);
    eng::Tweens::LocalMoveX(inScene->GetTransform(), 4, 10);
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<Spawner>(&life, 2);
    eng::DontDestroyOnLoad(kept);
    auto* child = GameObject::Create("Child", inScene->GetTransform());
    child->AddComponent<Spawner>(&life, 1)->StartRoutine(Lingers(&life, 2));
    eng::Routines::StartDetached(Lingers(&life, 2));
    eng::Tweens::DelayedCall(3, [] {});
    h.Step(3);
  }
  EXPECT_GT(life.awakes, 3) << "objects were spawned during teardown";
  EXPECT_EQ(life.destroys, life.awakes) << "every object that woke was destroyed through OnDestroy";
  EXPECT_GT(life.routineFrames, 2);
  EXPECT_EQ(life.routineFramesEnded, life.routineFrames) << "every routine frame was destroyed";
}

}  // namespace
