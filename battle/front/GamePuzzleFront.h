#pragma once
// What the battle asks of the ball-drop puzzle: the run's ball total, the amount its cup pours
// before a wave, the first map prepared at battle begin, the puzzle played between waves, and
// its clean-up at battle end. The puzzle's scene manager (GamePuzzleController) implements
// IGamePuzzle and installs it while it is enabled.
//
//   GamePuzzleFront::AddBallPuzzle(3);                  // balls that flew into the cup
//   if (IGamePuzzle* puzzle = GamePuzzleFront::Current()) puzzle->InitPuzzle(done);
//
// Without an installed puzzle the static forms do nothing and read 0; asking it to prepare or
// play one then logs an error, since the battle would wait for it. Main thread only.

#include <functional>

namespace ropefall {

class IGamePuzzle {
 public:
  virtual ~IGamePuzzle() = default;
  // The balls the player can spend on spells.
  virtual int TotalBallPuzzle() = 0;
  // Spends balls of the run's total, never below 0; announced as the total's change.
  virtual void UseBall(int amount) = 0;
  // Adds balls to the run's total; announced as the total's change.
  virtual void BuffBallPuzzle(int amount) = 0;
  // The cup's base amount for a wave.
  virtual int AmountBallPuzzleBegin() = 0;
  // The next puzzle pours the base amount.
  virtual void InitAmountBall() = 0;
  // The next puzzle pours `amount` more.
  virtual void AddBallPuzzle(int amount) = 0;
  // Prepares the puzzle once per run, then calls back (at once on later calls).
  virtual void SpawnMapPuzzleBeginBattle(std::function<void()> onComplete) = 0;
  // Prepares the next map out of view.
  virtual void SpawnMapPuzzle() = 0;
  // Plays the puzzle: calls `actionCallBack` when the player may cut ropes, and at its end
  // hands back to the battle through BattleController::SetBattleStateIsBattle.
  virtual void InitPuzzle(std::function<void()> actionCallBack) = 0;
  // Removes the map and the balls; the battle modes call it last at their battle end.
  virtual void OnEndBattle() = 0;
};

class GamePuzzleFront {
 public:
  // `puzzle` is owned by the caller and must uninstall itself (Install(nullptr)) before it
  // goes away.
  static IGamePuzzle* Current();
  static void Install(IGamePuzzle* puzzle);

  static int TotalBallPuzzle();
  static void UseBall(int amount);
  static void BuffBallPuzzle(int amount);
  static int AmountBallPuzzleBegin();
  static void InitAmountBall();
  static void AddBallPuzzle(int amount);
  static void SpawnMapPuzzleBeginBattle(std::function<void()> onComplete);
  static void SpawnMapPuzzle();
  static void InitPuzzle(std::function<void()> actionCallBack);
  static void OnEndBattle();
};

}  // namespace ropefall
