#pragma once
// What the puzzle asks of the running battle: the mode, the wave about to be fought, whether
// the battle waits in its puzzle state (ropes can be cut only then), handing the battle back
// after a puzzle, and the main hero (its live stats, a wave-end heal, where it stands). The
// battle's front (BattleController) implements IPuzzleBattle and installs it while enabled;
// with nothing installed there is no battle: mode None, wave 0 of 0, never the puzzle state,
// and no hero.
//
//   if (IPuzzleBattle* battle = PuzzleBattle::Current()) battle->SetBattleStateIsBattle();
//
// Main thread only.

#include "battle/front/BattleModeType.h"

namespace eng {
class Transform;
}

namespace ropefall {

class BaseCharacterStats;

class IPuzzleBattle {
 public:
  virtual ~IPuzzleBattle() = default;
  virtual BattleModeType CurrentModeType() = 0;
  // The wave index from 0 (during a puzzle, of the wave about to be fought) and the wave count.
  virtual int CurrentWave() = 0;
  virtual int TotalWave() = 0;
  // The battle state is Puzzle: the player may cut ropes.
  virtual bool IsPuzzleState() = 0;
  // The mode enters its battle state and opens the spell choice.
  virtual void SetBattleStateIsBattle() = 0;
  // The main hero's live stats; null when no hero is on the field.
  virtual BaseCharacterStats* HeroStats() = 0;
  // Heals the main hero by its maximum health times `fraction`, up to the maximum.
  virtual void HealHero(float fraction) = 0;
  // Where the main hero stands; null without one.
  virtual eng::Transform* HeroTransform() = 0;
  // The balls a boss fight starts with (the selected boss item's).
  virtual int BossBallPuzzleBegin() { return 300; }
};

class PuzzleBattle {
 public:
  // The installed battle, or null. `battle` is owned by the caller and must uninstall itself
  // (Install(nullptr)) before it goes away.
  static IPuzzleBattle* Current();
  static void Install(IPuzzleBattle* battle);

  static BattleModeType CurrentModeType();
  // True for None or the current mode.
  static bool IsModeValid(BattleModeType mode);
  static int CurrentWave();
  static int TotalWave();
  static bool IsFinalWave();
  static bool IsPuzzleState();
};

}  // namespace ropefall
