#pragma once
// The stat kinds of equipment and their conditions. Each EquipStatType raises the
// CharacterStatType of the same name, except Dodge (MissAttack), BonusProjectile
// (FireBonusProjectile) and None (Atk).

namespace ropefall {

enum class EquipStatType : int {
  None = 0,
  Atk = 1,
  Hp = 2,
  Def = 3,
  Gold = 4,
  DesignDrop = 5,
  HealHpOnWaveEnd = 6,
  AtkBossWhenHp = 7,
  AtkBoss = 8,
  SkillDiscount = 9,
  BallBaseInCup = 10,
  EnemyDropBallChance = 11,
  MaxHpForEveryKills = 12,
  ExtraBallsOnChapterStart = 13,
  FreeSkillRerollOnChap = 14,
  CritChance = 15,
  CritDmg = 16,
  LifeSteal = 17,
  Dodge = 18,
  ExtraBallsOnWaveEnd = 19,
  ExtraSelectSkill = 20,
  BonusProjectile = 21,
  HeldHpEveryKill = 22,
};
constexpr int kEquipStatTypeCount = 23;

enum class StatConditionType : int {
  None = 0,
  HpBelow = 1,
  HpAbove = 2,
  TimeAfterSkill = 3,
  OnKillEnemy = 4
};

enum class ValueType : int { Percentage = 0, Flat = 1 };

}  // namespace ropefall
