/*
 * Turns hits on the boss into score signals and lets its attack grow while it fights. The first
 * TurnAttack starts an endless routine that raises the live Atk value, and later turns leave it
 * running. Neither damage method here subtracts health.
 */
#include "battle/enemies/BossBattleCharacter.h"

#include "battle/front/BattleController.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void BossBattleCharacter::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  // Cleared so that the first turn after a new creation starts the growth again.
  _isIncreaseDmg = false;
  BaseEnemyCharacter::OnCreate(statInfo, posBegin);
}

void BossBattleCharacter::InitStat(const CharacterStatInfo& statInfo, float scaleStat) {
  characterStats.Init(statInfo, scaleStat);
}

void BossBattleCharacter::TurnAttack() {
  StartIncreaseDmg();
  BaseEnemyCharacter::TurnAttack();
}

void BossBattleCharacter::StartIncreaseDmg() {
  if (_isIncreaseDmg) return;
  _isIncreaseDmg = true;
  // A loop left from an earlier life is stopped first; two running together would raise the attack
  // twice per interval.
  StopRoutine(_routineIncreaseDmg);
  BattleController* battle = BattleController::Instance();
  const BossBattleInfo* info = battle ? battle->bossBattleInfo() : nullptr;
  const BossBattleInfo defaults;
  // The local defaults may go out of scope safely, since the routine takes both numbers by value.
  if (!info) info = &defaults;
  _routineIncreaseDmg = StartRoutine(IEIncreaseDmg(info->interval, info->increasePercent));
}

eng::Routine BossBattleCharacter::IEIncreaseDmg(float interval, float increasePercent) {
  for (;;) {
    // The wait comes first, so the first raise lands one full interval after the start. With
    // increasePercent 0.1, an attack of 100 becomes 110, then 121.
    co_await eng::WaitSeconds(interval);
    BaseStat& atk = characterStats[CharacterStatType::Atk];
    atk.currentValue *= 1 + increasePercent;
  }
}

void BossBattleCharacter::TakenDamage(float damage) {
  ForceSetState(StateID::Hit, nullptr);
  if (damage > 0)
    GameSignal::Battle().OnAttackBossBattle.Dispatch(damage);
  else
    BattleUtils::SpawnTextBattle(PosByNotify()->Position(), "Miss", TextFlyType::Miss);
}

void BossBattleCharacter::TakenDamageSideVfx(float damage) {
  // Only an idle boss shows this reaction, so a side hit does not interrupt a move or an attack,
  // whereas TakenDamage forces its Hit state from any state.
  if (CurrentStateID() == StateID::Idle) ForceSetState(StateID::HitSideVfx, nullptr);
  if (damage <= 0) {
    BattleUtils::SpawnTextBattle(PosByNotify()->Position(), "Miss", TextFlyType::Miss);
    return;
  }
  BattleUtils::SpawnTextDmg(PosByNotify()->Position(), damage, TextFlyType::NormalDmg, true);
  GameSignal::Battle().OnAttackBossBattle.Dispatch(damage);
}

void BossBattleCharacter::Reflect(eng::TypeBuilder<BossBattleCharacter>& t) {
  t.Base<BaseEnemyCharacter>();
}

ENG_REGISTER_TYPE(BossBattleCharacter);

}  // namespace ropefall
