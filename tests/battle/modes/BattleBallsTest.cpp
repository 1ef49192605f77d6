/*
 * Flies the balls dropped by dying characters into the cup and checks when they land, what the
 * label and the puzzle's count show, and what a flight cut short leaves behind. BattleBalls builds
 * the controller, cup, label and ball holder by hand. A test first drops balls, then calls
 * BallBattleMoveOut and steps frames; FlyOut does all of this and notes the times.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/modes/BallBattleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BallBattleController;
using ropefall::GamePuzzleController;

class BattleBalls : public ::testing::Test {
 protected:
  BattleBalls() {
    puzzle = eng::GameObject::Create("Puzzle")->AddComponent<GamePuzzleController>();
    puzzle->InitAmountBall();
    eng::GameObject* go = eng::GameObject::Create("Balls");
    // Kept inactive until the references are filled in, so code that runs on activation does not
    // meet them empty.
    go->SetActive(false);
    balls = go->AddComponent<BallBattleController>();
    eng::GameObject* rail = eng::GameObject::Create("Rail");
    // With the rail at x 1, the cup's local x of -12 is -11 in the world; the position checks read
    // the local one.
    rail->GetTransform()->SetPosition({1, 3, 0});
    cup = eng::GameObject::Create("Cup")->GetTransform();
    cup->SetParent(rail->GetTransform(), false);
    cup->SetLocalPosition({-12, 0, 0});
    eng::GameObject* count = eng::GameObject::Create("Count");
    count->GetTransform()->SetParent(cup, false);
    label = count->AddComponent<eng::TextRenderer>();
    balls->CupBall = cup;
    balls->CupBallHolder = cup;
    balls->ballBattleHolder = eng::GameObject::Create("Dropped")->GetTransform();
    balls->txtNumberBallInCup = label;
    balls->ballBattle = eng::AssetRef<eng::Prefab>("prefabs/battle/BattleBall");
    go->SetActive(true);
    f.h.Step();  // Start: the cup's place is remembered
  }
  // Drops `n` balls, flies them out and steps until the callback; its time after the fly-out
  // began, or -1.
  double FlyOut(int n) {
    for (int i = 0; i < n; ++i) balls->SpawnBallBattleWhenCharacterDie({0.1f * i, 1.5f, 0}, {});
    const double start = eng::Time::TimeSinceStart();
    double calledAt = -1;
    balls->BallBattleMoveOut([&] { calledAt = eng::Time::TimeSinceStart() - start; });
    const std::string last = std::to_string(GamePuzzleController::AmountBallPuzzleBegin() + n);
    f.h.StepUntil(
        [&] {
          // With no balls the final text is there from the start, so the first look sets the time.
          // The test for < 0 keeps later frames from moving it.
          if (label->Text() == last && lastLanding < 0)
            lastLanding = eng::Time::TimeSinceStart() - start;
          return calledAt >= 0;
        },
        600);
    return calledAt;
  }
  // FlyOut sets this once and does not reset it, so a test can rely on it for its first FlyOut
  // only.
  double lastLanding = -1;

  test::BattleFixture f;
  GamePuzzleController* puzzle = nullptr;
  BallBattleController* balls = nullptr;
  eng::Transform* cup = nullptr;
  eng::TextRenderer* label = nullptr;
};

// With ten balls the last, i = 9, jumps at 1.4 s and lands at 1.9 s; the cup leaves at 2.4 s and
// is gone at 2.9 s. With none it leaves at 0.5 + 0.9 = 1.4 s and is gone at 1.9 s.
struct FlyCase {
  const char* name;
  int balls;
  double wantLastLanding;  // 0: the label shows the base amount from the start
  double wantSeconds;
};

class BallTiming : public BattleBalls, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(BallTiming, TheCupComesCollectsEveryBallAndLeaves) {
  const FlyCase& c = GetParam();
  const int base = puzzle->AmountBallPuzzle();
  const double took = FlyOut(c.balls);
  EXPECT_NEAR(took, c.wantSeconds, f.h.Dt() * 1.5);
  EXPECT_NEAR(lastLanding, c.wantLastLanding, f.h.Dt() * 1.5);
  EXPECT_EQ(puzzle->AmountBallPuzzle(), base + c.balls);
  // The label counts up from AmountBallPuzzleBegin(), while the puzzle's own count above grows
  // from what it held before the flight.
  EXPECT_EQ(label->Text(), std::to_string(GamePuzzleController::AmountBallPuzzleBegin() + c.balls));
  EXPECT_EQ(balls->BallCount(), 0u);
  EXPECT_EQ(balls->ballBattleHolder->ChildCount(), c.balls) << "parked, not destroyed";
  for (int i = 0; i < balls->ballBattleHolder->ChildCount(); ++i)
    EXPECT_FALSE(balls->ballBattleHolder->GetChild(i)->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(cup->LocalPosition().x, BallBattleController::kCupOutX);
}

// 0.5 s in, ball i jumps from 0.5 + 0.1 i for 0.5 s, the cup leaves 0.5 s after the last
// landing (0.9 s after it came, with none) and is gone 0.5 s later; not scaled by the battle
// speed.
INSTANTIATE_TEST_SUITE_P(Table, BallTiming,
                         ::testing::Values(FlyCase{"NoBalls", 0, 0, 1.9},
                                           FlyCase{"OneBall", 1, 1.0, 2.0},
                                           FlyCase{"TenBalls", 10, 1.9, 2.9}),
                         test::RowName());

TEST_F(BattleBalls, TheLabelCountsUpAsEachBallLands) {
  for (int i = 0; i < 3; ++i) balls->SpawnBallBattleWhenCharacterDie({0, 1.5f, 0}, {});
  balls->BallBattleMoveOut(nullptr);
  std::vector<std::string> seen;
  // The text is read before the first step, which catches the starting 5. The balls share a spot
  // but jump 0.1 s apart, so each landing shows by itself; the last is at 0.5 + 0.2 + 0.5 = 1.2 s.
  for (int frame = 0; frame < 180; ++frame) {
    if (seen.empty() || seen.back() != label->Text()) seen.push_back(label->Text());
    f.h.Step();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "6", "7", "8"}));
}

TEST_F(BattleBalls, TheBattlesEndSnapsTheCupBackAndTheCallbackNeverComes) {
  for (int i = 0; i < 4; ++i) balls->SpawnBallBattleWhenCharacterDie({0, 1.5f, 0}, {});
  bool called = false;
  balls->BallBattleMoveOut([&] { called = true; });
  // At 0.8 s the cup has come in and balls are in the air, with the first landing due at 1.0 s.
  f.h.StepSeconds(0.8);
  balls->OnEndBattle();
  EXPECT_FLOAT_EQ(cup->LocalPosition().x, -12);
  EXPECT_EQ(balls->BallCount(), 0u);
  // Left alone, four balls would be done at 2.3 s, so 3 more seconds would bring the callback if
  // the flight were still running.
  f.h.StepSeconds(3);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(cup->LocalPosition().x, -12);
}

TEST_F(BattleBalls, ANewFlyOutReplacesARunningOneWhoseCallbackIsDropped) {
  balls->SpawnBallBattleWhenCharacterDie({0, 1.5f, 0}, {});
  int first = 0, second = 0;
  balls->BallBattleMoveOut([&] { ++first; });
  // At 0.3 s the cup is still on its way in. A flight with one ball takes 2 s, so the 4 s below
  // would let both callbacks come if the first run lived on.
  f.h.StepSeconds(0.3);
  balls->BallBattleMoveOut([&] { ++second; });
  f.h.StepSeconds(4);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
