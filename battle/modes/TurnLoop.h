#pragma once
// The endless fight of a battle mode: in a hero turn every living unit of the hero list acts,
// one after the other; in an enemy turn every living enemy; then the side changes. An action is
// one or more attacks, and an attack is over only when the attacker has reported its action
// over (OnCharacterAttacked) and its victim its reaction (OnCharacterCanAddTurn). A hero attacks
// again on its double-attack roll or, with the attack-after-kill spell, after every kill; an
// enemy attacks at most twice. The loop has no end of its own: the mode stops it at a stage
// clear, at the hero's death and at the battle's end, and starts it again.
//
// An attack that strikes several units (a piercing flame, a ricochet, a swipe) may kill one and
// hear the reaction of another first; the dying unit reports only when its death animation
// ends. The attack is over only once no unit of either side is still dying, so such a late
// report never counts for the next action (an enemy turn ended before its shot landed would
// otherwise strike the hero in the middle of its own attack, which then never reports).
//
// The loop and the action it waits on run as routines on the mode's object; the waits have no
// time limit, but CurrentWait() tells a watchdog what is awaited and since when.

#include <string>

#include "battle/front/BattleTypes.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace eng {
class Behaviour;
class Routine;
}  // namespace eng

namespace ropefall {

class BaseCharacter;
class IBaseBattleMode;

class TurnLoop {
 public:
  // What the loop waits for now.
  struct Wait {
    bool active = false;
    std::string unit;         // the acting unit's object name
    double since = 0;         // scaled game time when the wait began
    bool attacked = false;    // OnCharacterAttacked has come
    bool canAddTurn = false;  // OnCharacterCanAddTurn has come
  };

  BattleTurn CurrentTurn() const { return _currentBattleTurn; }
  void SetTurn(BattleTurn turn) { _currentBattleTurn = turn; }
  // Hero <-> Enemy.
  void SetBattleTurn();

  // Stops a running loop first. `host` is the mode's component; the routines run on its object.
  void Start(eng::Behaviour& host, IBaseBattleMode& mode);
  void Stop();
  bool IsRunning() const;

  // The three completion flags; the signal handlers only set them.
  void OnCharacterAttacked() { _isCharacterAttacked = true; }
  void OnCharacterCanAddTurn() { _isCharacterCanAddTurn = true; }
  void OnCharacterAttackAfterKill() { _isCharacterAttackAfterKill = true; }
  void ResetCharacterStates();
  bool IsCharacterAttacked() const { return _isCharacterAttacked; }
  bool IsCharacterCanAddTurn() const { return _isCharacterCanAddTurn; }

  Wait CurrentWait() const;

  static void UpdateTargetHeroInBattle(IBaseBattleMode& mode);
  static void UpdateTargetEnemyInBattle(IBaseBattleMode& mode);
  // A unit of either side is in its death animation and has not reported yet.
  static bool AnyUnitDying(IBaseBattleMode& mode);

 private:
  eng::Routine IESpawnEnemies(eng::Behaviour* host, IBaseBattleMode* mode);
  eng::Routine IEHandleHeroTurn(IBaseBattleMode* mode, eng::Ref<BaseCharacter> hero);
  eng::Routine IEHandleEnemyTurn(IBaseBattleMode* mode, eng::Ref<BaseCharacter> enemy);
  // Records what the coming wait for both flags is about.
  void BeginWait(const BaseCharacter& actor);
  void ShowMultiAttack(BaseCharacter& unit);

  BattleTurn _currentBattleTurn = BattleTurn::Hero;
  bool _isCharacterAttacked = false;
  bool _isCharacterCanAddTurn = false;
  bool _isCharacterAttackAfterKill = false;
  eng::RoutineHandle _routineBattle;
  eng::RoutineHandle _routineAction;
  bool _waiting = false;
  std::string _waitingFor;
  double _waitSince = 0;
};

}  // namespace ropefall
