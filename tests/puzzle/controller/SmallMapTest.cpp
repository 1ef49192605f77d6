// The small fixture map played headless from the pour to the hand-back: four balls cut loose
// become twelve at the x3 gate, the -2 gate takes two, the lock of 2 holds the first two until
// both are there, and the ten that reach the receiver are the run's total when the one end
// hands the battle back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/render/TextRenderer.h"
#include "foundation/signals/GameSignal.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/gates/GateLock.h"
#include "puzzle/gates/GateSubtraction.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "tests/support/Harness.h"
#include "tests/support/PuzzleRig.h"
#include "tests/support/SmallMap.h"

namespace {

template <class T>
T* Gate(ropefall::MapPuzzleInfo* map, const std::string& name) {
  for (int i = 0; i < map->GetGameObject()->ChildCount(); ++i) {
    eng::GameObject* group = map->GetGameObject()->ChildAt(i);
    if (group->Name() != "Gates") continue;
    for (int j = 0; j < group->ChildCount(); ++j)
      if (group->ChildAt(j)->Name() == name) return group->ChildAt(j)->GetComponent<T>();
  }
  return nullptr;
}

// Beside the lock on its object, it hears each catch after the lock did, while the lock still
// shows (the catch that fills it hides it, and a hidden object hears no enter).
class LockProbe : public eng::Behaviour, public eng::ContactReceiver2D {
 public:
  ropefall::GateLock* lock = nullptr;
  int waitingCatches = 0;   // catches the lock answered by holding the ball
  std::string waitingText;  // its text then
  void OnTriggerEnter2D(const eng::Contact2D&) override {
    if (lock->HeldCount() == 0) return;
    ++waitingCatches;
    waitingText = lock->currentValueTxt->Text();
    for (const auto& ball : ropefall::GamePuzzleController::Existing()->Balls())
      if (ball && ball->IsLock()) {
        EXPECT_TRUE(lock->Holds(ball.Get()));
      }
  }
};

// What the puzzle announces, as the battle display and the other listeners hear it.
struct Heard {
  int ends = 0;
  int lastTotal = -1;
  int waveText = -1;
  int waveTotal = -1;
  int cuts = 0;
  void OnEnd() { ++ends; }
  void OnTotal(int total) { lastTotal = total; }
  void OnCut() { ++cuts; }
  void OnWaveText(int wave, int total) {
    waveText = wave;
    waveTotal = total;
  }
  void Listen() {
    ropefall::GameSignal::Puzzle().OnEndPuzzle.AddListener(this, &Heard::OnEnd);
    ropefall::GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.AddListener(this, &Heard::OnTotal);
    ropefall::GameSignal::Puzzle().OnRopeSweepCut.AddListener(this, &Heard::OnCut);
    ropefall::GameSignal::UI().OnUpDateWaveText.AddListener(this, &Heard::OnWaveText);
  }
};

TEST(SmallMap, CountsHoldsReleasesAndEndsOnce) {
  test::Harness harness;
  test::PuzzleRig rig(harness);
  rig.UseMaps({test::SmallMap()});
  rig.Battle().wave = 2;
  rig.Battle().totalWave = 6;
  Heard heard;
  heard.Listen();

  rig.BeginBattle();
  ropefall::GamePuzzleController* puzzle = rig.Puzzle();
  ASSERT_EQ(puzzle->AmountBallPuzzle(), 5);  // the controller's base, no stats
  ASSERT_TRUE(rig.StartPuzzle(-1));          // four balls
  ropefall::MapPuzzleInfo* map = rig.Map();
  ASSERT_TRUE(map);
  auto* lock = Gate<ropefall::GateLock>(map, "Lock");
  auto* minus = Gate<ropefall::GateSubtraction>(map, "MinusTwo");
  ASSERT_TRUE(lock && minus);
  auto* probe = lock->GetGameObject()->AddComponent<LockProbe>();
  probe->lock = lock;
  harness.StepSeconds(1);
  EXPECT_EQ(puzzle->Balls().size(), 4u);
  EXPECT_EQ(lock->currentValueTxt->Text(), "<sprite index=0>2");
  EXPECT_EQ(puzzle->CountBallCollected(), 0);

  EXPECT_EQ(rig.CutEveryRope(), 1);
  EXPECT_EQ(heard.cuts, 1);
  bool lockHidden = false;
  bool minusHidden = false;
  test::FakePuzzleBattle* battle = &rig.Battle();
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        lockHidden = lockHidden || !lock->GetGameObject()->ActiveSelf();
        minusHidden = minusHidden || !minus->GetGameObject()->ActiveSelf();
        return battle->handBacks > 0;
      },
      60 * 60));
  EXPECT_EQ(probe->waitingCatches, 1) << "the lock of 2 did not hold its first ball";
  EXPECT_EQ(probe->waitingText, "<sprite index=0>1");
  EXPECT_EQ(lock->HeldCount(), 0) << "released balls are still held";
  EXPECT_TRUE(lockHidden) << "the full lock stayed";
  EXPECT_TRUE(minusHidden) << "the used-up -2 gate stayed";
  EXPECT_EQ(minus->CurrentValue, 0);

  EXPECT_EQ(puzzle->CountBallCollected(), 10);
  EXPECT_EQ(ropefall::GamePuzzleController::TotalBallPuzzle(), 10);
  EXPECT_EQ(heard.lastTotal, 10);
  EXPECT_EQ(heard.ends, 1);
  EXPECT_EQ(battle->handBacks, 1);
  EXPECT_EQ(heard.waveText, 3);  // the wave about to be fought, from 1
  EXPECT_EQ(heard.waveTotal, 6);

  // Late checks find the end done: no second end, no second hand-back.
  puzzle->CheckEndPuzzle();
  harness.StepSeconds(3);
  EXPECT_EQ(heard.ends, 1);
  EXPECT_EQ(battle->handBacks, 1);
  EXPECT_TRUE(puzzle->Balls().empty());
}

}  // namespace
