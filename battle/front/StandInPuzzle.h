#pragma once
// The puzzle as the battle sees it, until the ball-drop puzzle is part of the game: a puzzle
// that takes `pourTime` to be ready for input, reports `ballsPerPuzzle` balls `playTime` later
// as if they had all arrived, and hands back to the battle as the real one will (wave text,
// the puzzle signals, then BattleController::SetBattleStateIsBattle). Installed while enabled.
//
// Its waits run on unscaled time, like the real puzzle's end check, and a puzzle asked in one
// battle never hands back into another.

#include <functional>

#include "battle/front/GamePuzzleFront.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace ropefall {

class StandInPuzzle : public eng::Behaviour, public IGamePuzzle {
 public:
  int amountBallPuzzle = 5;  // the cup's base amount
  int ballsPerPuzzle = 10;   // balls every puzzle reports
  float pourTime = 0.3f;     // until the player may cut ropes
  float playTime = 0.5f;     // from then until the puzzle ends

  StandInPuzzle() = default;
  StandInPuzzle(const StandInPuzzle& other)
      : eng::Behaviour(other),
        IGamePuzzle(other),
        amountBallPuzzle(other.amountBallPuzzle),
        ballsPerPuzzle(other.ballsPerPuzzle),
        pourTime(other.pourTime),
        playTime(other.playTime) {}

  int TotalBallPuzzle() override { return _totalBallPuzzle; }
  void UseBall(int amount) override;
  void BuffBallPuzzle(int amount) override;
  int AmountBallPuzzleBegin() override { return amountBallPuzzle; }
  void InitAmountBall() override { _amountToPour = AmountBallPuzzleBegin(); }
  void AddBallPuzzle(int amount) override { _amountToPour += amount; }
  void SpawnMapPuzzleBeginBattle(std::function<void()> onComplete) override;
  void SpawnMapPuzzle() override { ++_mapsPrepared; }
  void InitPuzzle(std::function<void()> actionCallBack) override;
  void OnEndBattle() override;

  // What the next puzzle pours, and how many puzzles were played and maps prepared (tests).
  int AmountToPour() const { return _amountToPour; }
  int PuzzlesPlayed() const { return _puzzlesPlayed; }
  int MapsPrepared() const { return _mapsPrepared; }

  void OnEnable() override;
  void OnDisable() override;
  void OnBeginBattle() { _totalBallPuzzle = 0; }

  static void Reflect(eng::TypeBuilder<StandInPuzzle>& t);

 private:
  void CheckEndPuzzle();
  int _totalBallPuzzle = 0;
  int _amountToPour = 0;
  int _puzzlesPlayed = 0;
  int _mapsPrepared = 0;
  bool _firstMapDone = false;
  eng::Tween _pending;
};

}  // namespace ropefall
