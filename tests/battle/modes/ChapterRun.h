#pragma once
// One start of the game on the main scene for the campaign tests, its saved state in a folder
// so that a second start finds it: once the analytics service is ready, Fight enters the saved
// chapter the way the gameplay screen's fight button does, under the curtain; the instant
// popups answer, and PlayUntil steps it under a watchdog. The scene's puzzle is the real one:
// while `cutRopes` is set, PlayUntil cuts every rope of each puzzle's map once the battle waits
// in its puzzle state, as a player would.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleModeType.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/RopeCutter.h"

namespace sdk {
class SandboxAnalytics;
}

namespace ropefall {
class BaseBattleMode;
class BaseHeroCharacter;
class BossBattleMode;
class CampaingnMode;
class GamePuzzleController;
class SOBossBattleItem;
class GamePlayScreen;
}  // namespace ropefall

namespace test {

class InstantPopups;

constexpr int kMelee = 1;  // the first heroes: Garrick fights in melee, Lyra at range
constexpr int kRanged = 0;
// A wait of the turn loop longer than this is an attack that never reported.
constexpr double kWatchdogSeconds = 30;

class ChapterRun {
 public:
  // Chapter and wave (from 0) are saved before the scene loads: a wave above 0 is a run to
  // resume.
  ChapterRun(const std::filesystem::path& dataDir, int heroId, bool reviveOnDefeat = true,
             int chapter = -1, int savedWave = -1, uint64_t seed = test::HarnessOptions{}.seed);
  // Steps until the battle has begun behind the curtain.
  void Fight();
  // Goes on with the saved run the way a player does: Continue on the resume popup that the
  // start offers. A run left open under that popup would keep the puzzle's ropes from cutting.
  void ContinueSavedRun();
  // A fight of the boss event against `boss`, selected first: steps until it has begun.
  void FightBoss(const ropefall::SOBossBattleItem& boss);
  // The selected mode: the campaign until a boss fight is asked.
  ropefall::BaseBattleMode* Active() const;
  sdk::SandboxAnalytics& Analytics() const;

  // Steps frames until `done`, at most `seconds` of game time; fails when the turn loop waits
  // for one attack longer than the watchdog allows, naming the unit and the missing report.
  ::testing::AssertionResult PlayUntil(const std::function<bool()>& done, double seconds);
  bool Ended() const { return battleEnded.Count() > 0; }
  // Puzzles that ended (each ends once).
  int PuzzlesPlayed() const { return static_cast<int>(puzzlesEnded.Count()); }
  ropefall::BaseHeroCharacter* Hero() const;
  // Active objects left under the field's holders and the road (rising texts too unless not).
  std::vector<std::string> LeftOnTheField(bool risingTexts = true) const;

  test::Harness h;
  InstantPopups* popups = nullptr;
  ropefall::GamePuzzleController* puzzle = nullptr;
  bool cutRopes = true;
  ropefall::GamePlayScreen* screen = nullptr;
  ropefall::CampaingnMode* mode = nullptr;
  ropefall::BossBattleMode* boss = nullptr;
  test::Heard<> battleEnded{ropefall::GameSignal::Battle().OnEndBattle};
  test::Heard<> puzzlesBegun{ropefall::GameSignal::Puzzle().OnBeginPuzzle};
  test::Heard<> puzzlesEnded{ropefall::GameSignal::Puzzle().OnEndPuzzle};
  RopeCutter cutter{h.GetEngine().GetInput(), [this] { h.Step(); }};

 private:
  // Enters a battle of that mode the way the gameplay screen's fight button does.
  void Enter(ropefall::BattleModeType modeType);
};

}  // namespace test
