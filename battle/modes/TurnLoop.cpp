/*
 * Runs the fight as two nested routines: the endless loop walks the side whose turn it is, and for
 * each living unit starts an action routine and waits for it to finish. An action repeats one
 * cycle: refresh the targets, clear the flags, record the wait, attack, then sleep until the
 * reports are in. The flags are the only link back from the battle, so they must be cleared before
 * an attack and read before the next one. The side to act outlives Stop, so a restart carries on
 * with it unless SetTurn is called first.
 */
#include "battle/modes/TurnLoop.h"

#include "battle/front/IBaseBattleMode.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {
constexpr float kPause = 0.1f;
constexpr const char* kMultiAttack = "Multi-attack";
}  // namespace

void TurnLoop::SetBattleTurn() {
  _currentBattleTurn =
      _currentBattleTurn == BattleTurn::Hero ? BattleTurn::Enemy : BattleTurn::Hero;
}

void TurnLoop::ResetCharacterStates() {
  _isCharacterAttacked = false;
  _isCharacterCanAddTurn = false;
  _isCharacterAttackAfterKill = false;
}

void TurnLoop::Start(eng::Behaviour& host, IBaseBattleMode& mode) {
  // Two loops at once would share the same flags and each would take the other's reports for its
  // own.
  Stop();
  _routineBattle = host.StartRoutine(IESpawnEnemies(&host, &mode));
}

void TurnLoop::Stop() {
  // The action runs under a handle of its own beside the loop's, so both are stopped and cleared.
  // The turn and the three report flags are left as they are.
  eng::Routines::Stop(_routineAction);
  eng::Routines::Stop(_routineBattle);
  _routineAction = {};
  _routineBattle = {};
  _waiting = false;
}

bool TurnLoop::IsRunning() const { return eng::Routines::IsRunning(_routineBattle); }

TurnLoop::Wait TurnLoop::CurrentWait() const {
  Wait wait;
  // When this is false, the unit and the time still describe the last wait, so they mean something
  // only while active is true.
  wait.active = _waiting && IsRunning();
  wait.unit = _waitingFor;
  wait.since = _waitSince;
  wait.attacked = _isCharacterAttacked;
  wait.canAddTurn = _isCharacterCanAddTurn;
  return wait;
}

void TurnLoop::UpdateTargetHeroInBattle(IBaseBattleMode& mode) {
  auto& heroes = mode.HeroCharacters();
  for (size_t i = 0; i < heroes.size(); ++i)
    if (BaseHeroCharacter* hero = heroes[i].Get()) hero->UpdateTarget();
}

void TurnLoop::UpdateTargetEnemyInBattle(IBaseBattleMode& mode) {
  auto& enemies = mode.EnemyCharacters();
  for (size_t i = 0; i < enemies.size(); ++i)
    if (BaseCharacter* enemy = enemies[i].Get()) enemy->UpdateTarget();
}

bool TurnLoop::AnyUnitDying(IBaseBattleMode& mode) {
  auto dying = [](const BaseCharacter* unit) {
    // A unit whose object is inactive does not count even if its state still reads Die; otherwise
    // a corpse already put away would hold up every later action.
    const eng::GameObject* go = unit ? unit->GetGameObject() : nullptr;
    return go && go->ActiveInHierarchy() && unit->CurrentStateID() == StateID::Die;
  };
  for (const auto& hero : mode.HeroCharacters())
    if (dying(hero.Get())) return true;
  for (const auto& enemy : mode.EnemyCharacters())
    if (dying(enemy.Get())) return true;
  return false;
}

void TurnLoop::BeginWait(const BaseCharacter& actor) {
  _waiting = true;
  const eng::GameObject* go = actor.GetGameObject();
  // The name is copied rather than the unit kept, so the record stays readable after the unit is
  // destroyed.
  _waitingFor = go ? go->Name() : std::string("?");
  _waitSince = eng::Time::TimeSinceStart();
}

void TurnLoop::ShowMultiAttack(BaseCharacter& unit) {
  BattleUtils::SpawnTextBattle(unit.PosByNotify()->Position(), kMultiAttack,
                               TextFlyType::NormalDmg);
}

eng::Routine TurnLoop::IESpawnEnemies(eng::Behaviour* host, IBaseBattleMode* mode) {
  for (;;) {
    GameSignal::Battle().OnBeginTurnAttack.Dispatch(_currentBattleTurn);
    // Besides pacing the turns, this guarantees a yield in each pass: with nobody alive on either
    // side the loop would otherwise spin forever within one frame.
    co_await eng::WaitSeconds(kPause);
    if (_currentBattleTurn == BattleTurn::Hero) {
      // The list is walked live: summons join it only between turns.
      auto& heroes = mode->HeroCharacters();
      for (size_t i = 0; i < heroes.size(); ++i) {
        eng::Ref<BaseCharacter> hero(heroes[i].Get());
        // Checked when the unit's place in the list comes up, so one that died earlier in the same
        // turn is skipped.
        if (!hero || hero->IsDie()) continue;
        _routineAction = host->StartRoutine(IEHandleHeroTurn(mode, hero));
        co_await eng::WaitFor(_routineAction);
        co_await eng::WaitSeconds(kPause);
      }
    } else {
      auto& enemies = mode->EnemyCharacters();
      for (size_t i = 0; i < enemies.size(); ++i) {
        eng::Ref<BaseCharacter> enemy = enemies[i];
        if (!enemy || enemy->IsDie()) continue;
        _routineAction = host->StartRoutine(IEHandleEnemyTurn(mode, enemy));
        co_await eng::WaitFor(_routineAction);
        co_await eng::WaitSeconds(kPause);
      }
    }
    SetBattleTurn();
  }
}

eng::Routine TurnLoop::IEHandleHeroTurn(IBaseBattleMode* mode, eng::Ref<BaseCharacter> hero) {
  // This first roll grants one extra attack. With no kills, a success gives two attacks and a
  // failure one.
  bool chance = BattleUtils::CanChanceToAttackTwice(hero.Get());
  int count = 0;
  bool shown = false;
  bool byKill = false;
  auto bothReported = [this, mode] {
    return _isCharacterAttacked && _isCharacterCanAddTurn && !AnyUnitDying(*mode);
  };
  for (;;) {
    if (!hero) break;
    UpdateTargetHeroInBattle(*mode);
    // Must come before TurnAttack: a report made during that call would be wiped by a later reset,
    // and the wait would never end.
    ResetCharacterStates();
    BeginWait(*hero);
    hero->TurnAttack();
    ++count;
    // The text belongs to an attack won by the roll, not to one won by a kill. Showing it spends
    // the roll, so after that only kills can prolong the action.
    if (chance && count > 1 && !shown && !byKill) {
      if (hero) ShowMultiAttack(*hero);
      chance = false;
      shown = true;
    }
    // An attack won by a kill rolls anew for the one after it. If the first roll fails, attack 1
    // kills and this roll succeeds, attack 3 follows even when attack 2 kills nobody.
    if (byKill && !shown && hero) chance = BattleUtils::CanChanceToAttackTwice(hero.Get());
    co_await eng::WaitUntil(bothReported);
    _waiting = false;
    // Read before the next pass clears the flag.
    byKill = BattleUtils::CanAttackAfterKill() && _isCharacterAttackAfterKill;
    if (!hero || !hero->CanMultiAttack() || !(byKill || chance)) break;
  }
}

eng::Routine TurnLoop::IEHandleEnemyTurn(IBaseBattleMode* mode, eng::Ref<BaseCharacter> enemy) {
  auto bothReported = [this, mode] {
    return _isCharacterAttacked && _isCharacterCanAddTurn && !AnyUnitDying(*mode);
  };
  UpdateTargetEnemyInBattle(*mode);
  ResetCharacterStates();
  BeginWait(*enemy);
  enemy->TurnAttack();
  // The ability is sampled here and again after the wait; a second attack needs it both times.
  const bool first = enemy && enemy->CanMultiAttack();
  co_await eng::WaitUntil(bothReported);
  _waiting = false;
  if (!enemy) co_return;
  // The roll is made every time, whatever the unit can do.
  const bool rolled = BattleUtils::CanChanceToAttackTwice(enemy.Get());
  if (!rolled || !enemy->CanMultiAttack() || !first) co_return;
  ShowMultiAttack(*enemy);
  UpdateTargetEnemyInBattle(*mode);
  ResetCharacterStates();
  BeginWait(*enemy);
  enemy->TurnAttack();
  co_await eng::WaitUntil(bothReported);
  _waiting = false;
}

}  // namespace ropefall
