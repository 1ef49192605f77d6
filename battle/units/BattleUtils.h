#pragma once
// The rule book of combat. Every attack, projectile and status effect deals damage only through
// MakeDamageWithPercent, MakeDamageWithDamage, MakeAoeDamage and MakeDamageBySideVfx, which
// apply the defence factor 500 / (Def + 500) and show the floating numbers. A hit on a blocking
// unit is stored as a block, unrolled; otherwise a dead victim takes nothing, a miss roll shows
// "Miss", and the multipliers apply in the order low-health double, final-wave boss bonus and
// its health condition, Overlord x1.2, critical; then defence, clamped at 0, life steal.
//
// Chances draw one uniform value r in [0, 1] and succeed when r is below the chance: 0 or less
// never, above 1 always, exactly 1 fails only for r = 1. Tests script the draws
// (SetRandomSource). Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "battle/texts/TextFlyType.h"
#include "data/types/GameEnums.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace ropefall {

class BaseCharacter;
class BaseCharacterStats;
class ITargetAble;
struct BaseStat;

class BattleUtils {
 public:
  static constexpr float kDefenceConstant = 500;
  static constexpr float kOverlordBonus = 1.2f;
  static constexpr float kOverlordHealth = 0.8f;

  // --- targets ---
  // The living enemy nearest to `myPos` (planar), equal distances in list order; or null.
  static BaseCharacter* TargetAbleForHero(const eng::Transform* myPos);
  // The living enemies, nearest first.
  static std::vector<BaseCharacter*> LstByDistance(const eng::Transform* myPos);
  // The last living unit of the hero list, or null: the newest ally draws the enemies.
  static BaseCharacter* TargetAbleForEnemy();
  static std::vector<BaseCharacter*> LstTargetAbleForHero();

  // --- damage ---
  // A hit worth damagePercent x the attacker's Atk.
  static void MakeDamageWithPercent(BaseCharacter* from, BaseCharacter* to, float damagePercent);
  static void MakeDamageWithPercentByHero(BaseCharacter* from, BaseCharacter* to,
                                          float damagePercent);
  static void MakeDamageWithPercentByEnemy(BaseCharacter* from, ITargetAble* to,
                                           float damagePercent);
  // A hit worth damagePercent x damage, a fixed strength not scaled by Atk (no critical roll).
  static void MakeDamageWithDamage(BaseCharacter* from, BaseCharacter* to, float damagePercent,
                                   float damage);
  static void MakeDamageWithDamageByHero(BaseCharacter* from, BaseCharacter* to,
                                         float damagePercent, float damage);
  static void MakeDamageWithDamageByEnemy(BaseCharacter* from, ITargetAble* to, float damagePercent,
                                          float damage);
  // Every unit of `tos` but `toAlone` with damagePercentAoe, then `toAlone` with damagePercent.
  static void MakeAoeDamage(BaseCharacter* from, const std::vector<BaseCharacter*>& tos,
                            BaseCharacter* toAlone, float damagePercent, float damagePercentAoe);
  // A status tick: no roll, no defence, no life steal.
  static void MakeDamageBySideVfx(BaseCharacter* to, float damage, float damagePercent);

  // --- rolls ---
  static bool CanMissAttack(BaseCharacterStats& victim);
  static bool CanCrit(BaseCharacter* from);
  static bool CanChanceToAttackTwice(BaseCharacter* from);
  static bool CanBlockAttack(BaseCharacter* from);
  static bool CanEnemyDropBallChance(const BaseStat& from);
  // The spell set in use has the attack-after-kill spell; no roll.
  static bool CanAttackAfterKill();
  // Initial Hp above twice the current and the low-health spell set; no roll.
  static bool CanDoubleDmgWhenHp50ByHero(const BaseStat& fromHp);
  static bool Roll(float chance);

  // --- arithmetic ---
  static float PercentStat(const BaseStat& from);
  static float ApplyArmorReduction(float currentDamege, float def);
  static float GetDistanceTarget(const eng::Transform* t1, const eng::Transform* t2);
  static float GetDistanceAttack(const eng::Transform* t1, const eng::Transform* t2);
  static float GetDistanceTargetX(const eng::Transform* t1, const eng::Transform* t2);

  // --- floating texts, under BattleController::BulletHolder ---
  // Nothing for 0 or less; else the floor of `dmg`.
  static void SpawnTextDmg(eng::Vec3 posBegin, double dmg, TextFlyType type, bool isDamageTaken);
  static void SpawnTextBattle(eng::Vec3 posBegin, const std::string& content, TextFlyType type);
  static void SpawnStatBattle(eng::Vec3 posBegin, const std::string& content,
                              std::function<void()> OnComplete, CharacterStatType type);

  // Tests: every draw comes from `source` (null: the platform's random source again).
  static void SetRandomSource(std::function<float()> source);
  static float RandomValue();

 private:
  static float FinalWaveAndSetBonus(BaseCharacter* from, float d);
  static void LifeStealStep(BaseCharacter* from, float damage);
  static void ReportStage();
};

}  // namespace ropefall
