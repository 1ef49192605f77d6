#pragma once
// Every sound the game plays, by id. The blocks are numbered apart so that ids stay stable as
// blocks grow: music and menu 0-16, puzzle 100-105, enemies 200-206, heroes 300-317. Names that
// start with "BGM" are music tracks (AudioManager::PlayMusic); the others are effects.
//
// Content names the values by name ("SFX_Click") or number; the names are registered with the
// type registry when this file's .cpp is linked (anything that calls AudioTypeName does so).

#include <span>
#include <string>

namespace ropefall {

enum class AudioType : int {
  None = -1,

  BGM_Home = 0,
  BGM_Battle = 1,
  SFX_Win = 2,
  SFX_Lose = 3,
  SFX_Click = 4,
  SFX_LevelUp = 5,
  SFX_CoinCollected = 6,
  BGM_Battle_Castle = 7,
  BGM_Battle_Cemetery = 8,
  BGM_Battle_Egypt_After = 9,
  BGM_Battle_Egypt_Day = 10,
  BGM_Battle_Egypt_Night = 11,
  BGM_Battle_Wood_After = 12,
  BGM_Battle_Wood_Day = 13,
  BGM_Battle_Wood_Night = 14,
  BGM_Battle_Enigmatic = 15,
  SFX_UpgradeTree = 16,

  SFX_BallsReceiver = 100,
  SFX_SpawnBallPuzzle = 101,
  SFX_ClaimSpell = 102,
  SFX_RopeSweepCut = 103,
  SFX_OpenSpells = 104,
  SFX_ReviveTime = 105,

  SFX_EnemyDeath = 200,
  SFX_EnemyHit = 201,
  SFX_EnemyMeleeAttack = 202,
  SFX_BossRangeAttack = 203,
  SFX_EliteRange = 204,
  SFX_NormalRangeBat = 205,
  SFX_NormalRangeBlack = 206,

  SFX_Hero_1_FlyingArrow = 300,
  SFX_Hero_1_BulletHit = 301,
  SFX_Hero_2_SwordBlocks = 302,
  SFX_Hero_2_SwordReattack = 303,
  SFX_Hero_2_Sword_1 = 304,
  SFX_Hero_2_Sword_2 = 305,
  SFX_Hero_2_Sword_3 = 306,
  SFX_Hero_3_AxeFly = 307,
  SFX_Hero_3_BearClaw = 308,
  SFX_Hero_4_Attack = 309,
  SFX_Hero_5_Attack_Normal = 310,
  SFX_Hero_5_Attack_Special = 311,
  SFX_Hero_5_Explosion_Normal = 312,
  SFX_Hero_5_Explosion_Special = 313,
  SFX_Hero_6_Attack = 314,
  SFX_Hero_6_Explosion = 315,
  SFX_Hero_6_Pet_attack = 316,
  SFX_Hero_6_Pet_Explosion = 317,
};

// Every value but None, in declaration order (48).
std::span<const AudioType> AllAudioTypes();
// "SFX_Click"; the number as text for a value that has no name.
std::string AudioTypeName(AudioType type);
// A music track (its name starts with "BGM").
bool IsMusic(AudioType type);

// Registers the names with the type registry (done once by itself; returns true).
bool RegisterAudioTypeNames();

}  // namespace ropefall
