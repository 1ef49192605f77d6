#pragma once
// The hero catalogue: every hero in list order (a hero's id is its position), the attack-kind
// descriptions and the colour of the owned-heroes count. It resolves the selected hero, switches
// heroes, unlocks heroes by chapter and tells whether any hero can be levelled.

#include <string>
#include <vector>

#include "data/heroes/HeroTypes.h"
#include "data/heroes/SOHeroDescriptInfo.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Math.h"
#include "foundation/core/DataAssetSingleton.h"

namespace eng {
class SkeletonData;
}

namespace ropefall {

class SOHeroUnitInfo;

class SOHeroData : public DataAssetSingleton<SOHeroData> {
 public:
  std::vector<eng::AssetRef<SOHeroUnitInfo>> characters;
  eng::AssetRef<::ropefall::SOHeroDescriptInfo> SOHeroDescriptInfo;
  eng::Color totalHeroColor = eng::Color::White();

  // The hero at the saved selection while it is a position of the list, else the first; null
  // for an empty list.
  SOHeroUnitInfo* CurrentDataHero();
  SOHeroUnitInfo* GetHeroDataById(int IdHero);
  // Stores the selection, then announces it (the stat sheet rebuilds itself on it).
  void ChangeHero(int heroID);
  eng::SkeletonData* GetModelUiHome();
  // "unlocked/all", in totalHeroColor.
  std::string TotalHeroPlayerHave();
  // Null (logged) for a kind without a description.
  const HeroDescriptInfo* GetHeroAttackInfo(AttackType attackType);
  // Unlocks and returns the first locked chapterUp hero that `maxChapter` reaches; at most one
  // per call; null when none qualifies.
  SOHeroUnitInfo* UpdateHeroByChapter(int maxChapter);
  // Some owned hero's next level is covered by the player's tokens and cards.
  bool CanUpgradeHero();
  bool SatanKingIsUnlock();

  // Ids are positions; the catalogue needs at least one hero.
  void OnLoaded(std::vector<std::string>& problems) override;

  static void Reflect(eng::TypeBuilder<SOHeroData>& t);
};

}  // namespace ropefall
