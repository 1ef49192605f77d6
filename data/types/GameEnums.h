#pragma once
// The shared vocabulary of game data: who fights, how rare a thing is, what a stat is, what a
// currency is, which spell and which equipment slot. Content names the values by name or number;
// the names are registered with the type registry by GameEnums.cpp.
//
// Currencies are numbered differently in PlayerCurrencyType and GachaType (and in the shell's
// item kinds): convert between them by name (rewards/GachaType.h), never by number.

namespace ropefall {

enum class CharacterType : int { Hero = 0, EnemyNormal = 1, EnemyBoss = 2, EnemyElite = 3 };

enum class CharacterAttackType : int { Melee = 0, Range = 1 };

// Shared by heroes, spells, equipment and rewards; UnCommon is the lowest.
enum class RarityType : int { UnCommon = 0, Common = 1, Rare = 2, Epic = 3, Legend = 4, None = 5 };

enum class PlayerCurrencyType : int {
  Gold = 0,
  Gem = 1,
  Token = 2,
  CardUpgrade = 3,
  Exp = 4,
  KeyGolden = 5,
};

// The six slot types, then the list filters None, All and star, which no item has.
enum class EquipmentType : int {
  Weapon = 0,
  Gloves = 1,
  Ring = 2,
  Helmet = 3,
  Boot = 4,
  Armor = 5,
  None = 6,
  All = 20,
  star = 21,
};
constexpr int kEquipmentSlotCount = 6;

enum class EquipmentSetType : int {
  Magician = 0,
  Brave = 1,
  Overlord = 2,
  Tycoon = 3,
  Hunter = 4,
  None = 5,
};
constexpr int kEquipmentSetCount = 5;

// Chances and bonuses are fractions (0.2 is 20 %). 0 to 25 are general; from 101 on each block
// of a hundred belongs to one hero (1xx hero 1 ... 6xx hero 6).
enum class CharacterStatType : int {
  Atk = 0,
  Hp = 1,
  Def = 2,
  CritChance = 3,
  CritDmg = 4,
  LifeSteal = 5,
  AttackTwice = 6,
  RicochetBounce = 7,
  FireBonusProjectile = 8,
  MissAttack = 9,
  Gold = 10,
  DesignDrop = 11,
  HealHpOnWaveEnd = 12,
  AtkBossWhenHp = 13,
  AtkBoss = 14,
  SkillDiscount = 15,
  BallBaseInCup = 16,
  EnemyDropBallChance = 17,
  MaxHpForEveryKills = 18,
  ExtraBallsOnChapterStart = 19,
  FreeSkillRerollOnChap = 20,
  ExtraBallsOnWaveEnd = 21,
  ExtraSelectSkill = 22,
  HeldHpEveryKill = 23,
  BonusBall = 24,
  MoreBall = 25,
  SummonGhost = 101,
  AttackAmount = 201,
  ChanceDoubleAttack = 202,
  ChanceTripleAttack = 203,
  BlockAttack = 204,
  UpgradeCounterAttack = 205,
  BearBleed = 301,
  MadBear = 302,
  FlameAmount = 401,
  FlameBoomerang = 402,
  BurnStack = 403,
  BurnDamage = 404,
  Accumulate = 501,
  ExtraRevive = 502,
  HellFireRocket = 503,
  BurnMissile = 504,
  BurnDamageMissile = 505,
  PlantsPoison = 601,
  UpgradeSeedling = 602,
  PosionDamage = 603,
};
constexpr int kCharacterStatTypeCount = 46;
// Every value in ascending order.
const CharacterStatType* AllCharacterStatTypes();

// The numbers are what a run's saved spell records hold; the hero blocks are not the numbers of
// the stats they raise.
enum class SpellType : int {
  None = -1,
  Attack1 = 0,
  Attack2 = 1,
  Attack3 = 2,
  CritChance1 = 3,
  CritChance2 = 4,
  CritChance3 = 5,
  CritDmg1 = 6,
  CritDmg2 = 7,
  CritDmg3 = 8,
  DoubleDmgWhenHp50 = 9,
  HealthBy1 = 10,
  HealthBy2 = 11,
  HealthBy3 = 12,
  MaxHealth1 = 13,
  MaxHealth2 = 14,
  MaxHealth3 = 15,
  Amor1 = 16,
  Amor2 = 17,
  Amor3 = 18,
  AfterKillEnemyAttackOneMore = 19,
  Get200AttackNextWave = 20,
  BonusBall = 21,
  MoreBall = 22,
  ChanceToAttackTwice = 100,
  BonusMultiplayerFor1Wave = 101,
  LifeSteal = 102,
  FireBonusProjectile = 103,
  RicochetBounce = 104,
  SummonGhost = 105,
  AttackAmount = 200,
  ChanceDoubleAttack = 201,
  ChanceTripleAttack = 202,
  BlockAttack = 203,
  UpgradeCounterAttack = 204,
  ExtraBear = 300,
  BearBleed = 301,
  MadBear = 302,
  FlameAmount = 400,
  FlameBoomerang = 401,
  BurnStack = 402,
  BurnDamage = 403,
  Accumulate = 500,
  ExtraRevive = 501,
  HellFireRocket = 502,
  BurnMissile = 503,
  BurnDamageMissile = 504,
  UpgradeSeedling = 600,
  PlantsPoison = 601,
  MergeBigSeedling = 602,
  PosionDamage = 603,
};
constexpr int kSpellCount = 50;  // None excluded

}  // namespace ropefall
