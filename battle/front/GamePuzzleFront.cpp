/*
 * Passes the battle's puzzle requests to the one installed puzzle. Ball counts, ball changes and
 * the clean-up read the slot quietly and become 0 or nothing without a puzzle. Preparing or
 * playing a puzzle goes through Required instead, because the battle's flow depends on an answer.
 */
#include "battle/front/GamePuzzleFront.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/core/InstalledSlot.h"

namespace ropefall {

namespace {
// Returns null after logging, so callers still have to test the result.
IGamePuzzle* Required() {
  IGamePuzzle* puzzle = InstalledSlot<IGamePuzzle>::Get();
  if (!puzzle) eng::Log::Error("Battle", "no puzzle is installed; the battle would wait for it");
  return puzzle;
}
}  // namespace

IGamePuzzle* GamePuzzleFront::Current() { return InstalledSlot<IGamePuzzle>::Get(); }
void GamePuzzleFront::Install(IGamePuzzle* puzzle) { InstalledSlot<IGamePuzzle>::Install(puzzle); }

int GamePuzzleFront::TotalBallPuzzle() {
  IGamePuzzle* puzzle = Current();
  return puzzle ? puzzle->TotalBallPuzzle() : 0;
}

void GamePuzzleFront::UseBall(int amount) {
  if (IGamePuzzle* puzzle = Current()) puzzle->UseBall(amount);
}

void GamePuzzleFront::BuffBallPuzzle(int amount) {
  if (IGamePuzzle* puzzle = Current()) puzzle->BuffBallPuzzle(amount);
}

int GamePuzzleFront::AmountBallPuzzleBegin() {
  IGamePuzzle* puzzle = Current();
  return puzzle ? puzzle->AmountBallPuzzleBegin() : 0;
}

void GamePuzzleFront::InitAmountBall() {
  if (IGamePuzzle* puzzle = Current()) puzzle->InitAmountBall();
}

void GamePuzzleFront::AddBallPuzzle(int amount) {
  if (IGamePuzzle* puzzle = Current()) puzzle->AddBallPuzzle(amount);
}

void GamePuzzleFront::SpawnMapPuzzleBeginBattle(std::function<void()> onComplete) {
  // Without a puzzle onComplete is dropped, not called, so whatever the caller put in it never
  // runs.
  if (IGamePuzzle* puzzle = Required()) puzzle->SpawnMapPuzzleBeginBattle(std::move(onComplete));
}

void GamePuzzleFront::SpawnMapPuzzle() {
  if (IGamePuzzle* puzzle = Required()) puzzle->SpawnMapPuzzle();
}

void GamePuzzleFront::InitPuzzle(std::function<void()> actionCallBack) {
  if (IGamePuzzle* puzzle = Required()) puzzle->InitPuzzle(std::move(actionCallBack));
}

void GamePuzzleFront::OnEndBattle() {
  // Quiet on purpose of order: a battle may end after the puzzle has already uninstalled itself,
  // and then nothing is left to clean here.
  if (IGamePuzzle* puzzle = Current()) puzzle->OnEndBattle();
}

}  // namespace ropefall
