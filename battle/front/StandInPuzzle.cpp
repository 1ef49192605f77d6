/*
 * Plays the puzzle's part with two timed waits instead of a real map. InitPuzzle announces the
 * puzzle and waits pourTime, calls the caller back, waits playTime and then lets CheckEndPuzzle
 * add the balls and return control to the battle. Both waits share _pending, so a new puzzle or
 * the battle's end cancels whichever one is running.
 */
#include "battle/front/StandInPuzzle.h"

#include <algorithm>
#include <utility>

#include "battle/front/BattleController.h"
#include "battle/front/BattleSession.h"
#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void StandInPuzzle::OnEnable() {
  GamePuzzleFront::Install(this);
  GameSignal::Battle().OnBeginBattle.AddListener(this, &StandInPuzzle::OnBeginBattle);
}

void StandInPuzzle::OnDisable() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &StandInPuzzle::OnBeginBattle);
  // Another puzzle may have been installed since; only this one's own entry is cleared.
  if (GamePuzzleFront::Current() == this) GamePuzzleFront::Install(nullptr);
}

void StandInPuzzle::UseBall(int amount) {
  // Spending 5 of 3 balls leaves 0, and the signal carries that clamped total.
  _totalBallPuzzle = std::max(0, _totalBallPuzzle - amount);
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.Dispatch(_totalBallPuzzle);
}

void StandInPuzzle::BuffBallPuzzle(int amount) {
  _totalBallPuzzle += amount;
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.Dispatch(_totalBallPuzzle);
}

void StandInPuzzle::SpawnMapPuzzleBeginBattle(std::function<void()> onComplete) {
  if (_firstMapDone) {
    if (onComplete) onComplete();
    return;
  }
  // Set before the wait, so a second call made before the new frame calls back at once.
  _firstMapDone = true;
  GameExtension::Wait2NewFrame(this, std::move(onComplete));
}

void StandInPuzzle::InitPuzzle(std::function<void()> actionCallBack) {
  // A puzzle asked for again replaces the running one; otherwise both would reach CheckEndPuzzle
  // and hand back twice.
  _pending.Kill();
  GameSignal::Puzzle().OnBeginPuzzle.Dispatch();
  eng::Ref<StandInPuzzle> self(this);
  const uint64_t session = BattleSession::Current();
  _pending = eng::Tweens::DelayedCall(
      pourTime,
      [self, session, ready = std::move(actionCallBack)] {
        StandInPuzzle* puzzle = self.Get();
        // The object may be destroyed or the battle over by now; the second wait tests the same
        // token again, since either can also happen during play.
        if (!puzzle || !BattleSession::Still(session)) return;
        if (ready) ready();
        puzzle->_pending = eng::Tweens::DelayedCall(
            puzzle->playTime,
            [self, session] {
              StandInPuzzle* p = self.Get();
              if (p && BattleSession::Still(session)) p->CheckEndPuzzle();
            },
            true);
      },
      true);
}

void StandInPuzzle::CheckEndPuzzle() {
  // The count and the balls are recorded even when no battle controller exists to hand back to.
  ++_puzzlesPlayed;
  _totalBallPuzzle += ballsPerPuzzle;
  BattleController* battle = BattleController::Instance();
  if (!battle) return;
  // Waves count from 0, so wave 0 of 5 is shown as 1 of 5.
  GameSignal::UI().OnUpDateWaveText.Dispatch(battle->CurrentWave() + 1, battle->TotalWave());
  GameSignal::Puzzle().OnEndPuzzle.Dispatch();
  GameSignal::Puzzle().OnEndGateCanMove.Dispatch();
  battle->SetBattleStateIsBattle();
}

void StandInPuzzle::OnEndBattle() { _pending.Kill(); }

void StandInPuzzle::Reflect(eng::TypeBuilder<StandInPuzzle>& t) {
  t.Field("amountBallPuzzle", &StandInPuzzle::amountBallPuzzle);
  t.Field("ballsPerPuzzle", &StandInPuzzle::ballsPerPuzzle);
  t.Field("pourTime", &StandInPuzzle::pourTime);
  t.Field("playTime", &StandInPuzzle::playTime);
}

ENG_REGISTER_TYPE(StandInPuzzle);

}  // namespace ropefall
