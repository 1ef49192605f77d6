// The real puzzle inside a campaign battle, with the small fixture map as the only map: after the
// first wave the battle balls flown into the cup are poured, the rope bot cuts, the 3N - 2 balls
// that reach the receiver join the run's total, and that total is what the battle reads (its
// front, which game data and the spell choice see) when the puzzle hands it back.

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/front/BattleFront.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/CampaingnMode.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "tests/battle/modes/ChapterRun.h"
#include "tests/support/InstantPopups.h"
#include "tests/support/PuzzleRig.h"
#include "tests/support/SmallMap.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::BattleState;
using ropefall::GamePuzzleFront;
using Stat = ropefall::CharacterStatType;

TEST(PuzzleInBattle, TheBattleReadsTheTotalOfTheMapPlayed) {
  test::TempDir dir;
  test::ChapterRun run(dir.Path(), test::kMelee);
  ASSERT_NE(run.puzzle, nullptr);
  ASSERT_NE(GamePuzzleFront::Current(), nullptr) << "the scene's puzzle is installed";
  const auto maps = test::UseMaps(*run.puzzle, {test::SmallMap()});
  run.Fight();
  constexpr int kWaveEndBalls = 4;
  run.Hero()->characterStats[Stat::ExtraBallsOnWaveEnd].initValue = kWaveEndBalls;

  ASSERT_TRUE(run.PlayUntil([&] { return run.puzzlesBegun.Count() == 1; }, 300));
  const int cup = run.puzzle->AmountBallPuzzle();
  const int before = ropefall::BattleFront::Current()->TotalBallPuzzle();
  EXPECT_EQ(before, GamePuzzleFront::TotalBallPuzzle());
  EXPECT_GT(cup, GamePuzzleFront::AmountBallPuzzleBegin()) << "the wave's battle balls are poured";

  ASSERT_TRUE(run.PlayUntil([&] { return run.popups->SpellChoices() == 1; }, 120));
  EXPECT_EQ(run.PuzzlesPlayed(), 1);
  EXPECT_EQ(run.puzzle->CountBallCollected(), 3 * cup - 2);
  EXPECT_EQ(ropefall::BattleFront::Current()->TotalBallPuzzle(),
            before + 3 * cup - 2 + kWaveEndBalls);
  EXPECT_EQ(GamePuzzleFront::TotalBallPuzzle(),
            ropefall::BattleFront::Current()->TotalBallPuzzle());
  EXPECT_EQ(run.mode->CurrentBattleState(), BattleState::Battle);
  EXPECT_TRUE(run.puzzle->Balls().empty()) << "the balls went back to the pool";
}

}  // namespace
