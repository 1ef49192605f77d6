#pragma once
// The descriptions of the hero attack kinds, one per AttackType.

#include <map>
#include <string>
#include <vector>

#include "data/heroes/HeroTypes.h"
#include "data/types/RowIndex.h"
#include "engine/content/DataAsset.h"

namespace ropefall {

struct HeroDescriptInfo {
  AttackType TypeAttack = AttackType::SuperArcher;
  std::string iconTypeAttack;  // sprite id
  std::string urNameTypeAttack;
  std::string descTypeAttack;

  static void Reflect(eng::TypeBuilder<HeroDescriptInfo>& t);
};

class SOHeroDescriptInfo : public eng::DataAsset {
 public:
  // By kind, built on the first read in list order; a kind listed twice keeps its first row.
  const std::map<AttackType, ::ropefall::HeroDescriptInfo>& DicHeroInfoData();

  // Every attack kind needs exactly one description.
  void OnLoaded(std::vector<std::string>& problems) override;

  static void Reflect(eng::TypeBuilder<SOHeroDescriptInfo>& t);

  std::vector<::ropefall::HeroDescriptInfo> HeroDescriptInfo;

 private:
  RowIndex<AttackType, ::ropefall::HeroDescriptInfo> _cachedHeroNameData;
};

}  // namespace ropefall
