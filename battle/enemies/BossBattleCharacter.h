#pragma once
// The boss of the boss event: it never loses health, reports every damage it takes as the
// player's score (OnAttackBossBattle), and from its first turn its attack grows by the selected
// boss's increasePercent every interval seconds of game time, compounding, until it leaves the
// battle.

#include "battle/enemies/BaseEnemyCharacter.h"
#include "engine/routine/RoutineHandle.h"

namespace eng {
class Routine;
}

namespace ropefall {

class BossBattleCharacter : public BaseEnemyCharacter {
 public:
  BossBattleCharacter() { characterType = CharacterType::EnemyBoss; }
  BossBattleCharacter(const BossBattleCharacter& other) : BaseEnemyCharacter(other) {}

  void OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) override;
  // Stats only: the boss shows no health bar.
  void InitStat(const CharacterStatInfo& statInfo, float scaleStat) override;
  void TurnAttack() override;
  void TakenDamage(float damage) override;
  void TakenDamageSideVfx(float damage) override;
  // The growth, only the first time in this life.
  void StartIncreaseDmg();

  static void Reflect(eng::TypeBuilder<BossBattleCharacter>& t);

 private:
  eng::Routine IEIncreaseDmg(float interval, float increasePercent);
  eng::RoutineHandle _routineIncreaseDmg;
  bool _isIncreaseDmg = false;
};

}  // namespace ropefall
