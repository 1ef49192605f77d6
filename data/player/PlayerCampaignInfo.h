#pragma once
// The campaign record: the selected hero, the chapter played next and the furthest one, the
// wave reached in the current chapter, and the strongest enemy stats of the chapter's last two
// waves, from which its boss is made. Created on first read; a new record is stored at once.

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct PlayerCampaignInfo {
  static constexpr const char* KEY = "player_campaign";

  int playerCurrentHero = 0;           // id of the selected hero, its position in the hero list
  int playerCurrentLevelCampaign = 0;  // the chapter played next, from 0
  int playerMaxLevelCampaign = 0;      // the furthest chapter reached, from 0
  int currentProcessChapter = 0;       // the furthest wave reached in it, from 1
  float atkMax = 1;
  float healthMax = 1;
  float defMax = 0;

  static PlayerCampaignInfo Create();
  void Save() const;

  void ChangeHeroCurrent(int id);
  // Only for the current chapter or a later one; an earlier chapter changes nothing.
  void UpdateProcess(int wave, int chapter);
  void ChangeLevelCampaign(int id);
  // After a victory: the next chapter, progress 0, maxima 0, the furthest chapter raised.
  void LevelUp();
  // Not stored.
  void ResetStatBoss();
  // Raises the maximum of Atk, Hp or Def when `value` is greater (stored only then).
  void UpdateStatBoss(CharacterStatType statType, float value);

  static void Reflect(eng::TypeBuilder<PlayerCampaignInfo>& t);
};

}  // namespace ropefall
