/*
 * Picks the look of a chapter and the difficulty band of a level out of lists held by one data
 * asset. CurrentDataBG takes the player's campaign level and passes it to GetSoBackgroundItem,
 * which wraps it around the list, while GetCurrentDifficultyInfo scans the bands in order. Both
 * lookups log an error and return null on an empty list, and the band pointer points into the
 * asset's own vector, so it must not outlive a change to that vector.
 */
#include "data/backgrounds/SOBackground.h"

#include "data/campaign/SOEnemyData.h"
#include "data/player/PlayerModel.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace ropefall {

void SOBackgroundItem::Reflect(eng::TypeBuilder<SOBackgroundItem>& t) {
  t.Field("nameMap", &SOBackgroundItem::nameMap).Required();
  t.Field("diffText", &SOBackgroundItem::diffText);
  t.Field("iconMap", &SOBackgroundItem::iconMap);
  t.Field("bossUi", &SOBackgroundItem::bossUi);
  t.Field("bgTemplate", &SOBackgroundItem::bgTemplate);
  t.Field("soEnemyData", &SOBackgroundItem::soEnemyData).Required();
  t.Field("_colorBackground", &SOBackgroundItem::_colorBackground);
  t.Field("_colorGround", &SOBackgroundItem::_colorGround);
  t.Field("_bgGround", &SOBackgroundItem::_bgGround);
  t.Field("_audioType", &SOBackgroundItem::_audioType);
}

void DifficultyInfo::Reflect(eng::TypeBuilder<DifficultyInfo>& t) {
  t.Field("minLevel", &DifficultyInfo::minLevel);
  t.Field("maxLevel", &DifficultyInfo::maxLevel);
  t.Field("colorText", &DifficultyInfo::colorText);
  t.Field("currentDiffTxt", &DifficultyInfo::currentDiffTxt);
}

void SOBackground::Reflect(eng::TypeBuilder<SOBackground>& t) {
  t.Field("lstSoBackgroundItems", &SOBackground::lstSoBackgroundItems).MinCount(1);
  t.Field("difficultyInfos", &SOBackground::difficultyInfos).MinCount(1);
  t.Field("lstNameMap", &SOBackground::lstNameMap);
  t.Field("lstIconMap", &SOBackground::lstIconMap);
  t.Field("lstSkeletonModels", &SOBackground::lstSkeletonModels);
  t.Field("lstBackground", &SOBackground::lstBackground);
  t.Field("lstAudioType", &SOBackground::lstAudioType);
}

// Equal limits are reported too: a band from 5 to 5 holds no level, because the upper limit is
// exclusive.
void SOBackground::OnLoaded(std::vector<std::string>& problems) {
  for (size_t i = 0; i < difficultyInfos.size(); ++i)
    if (difficultyInfos[i].minLevel >= difficultyInfos[i].maxLevel)
      problems.push_back("difficultyInfos[" + std::to_string(i) +
                         "]: minLevel must be below maxLevel");
}

SOBackgroundItem* SOBackground::GetSoBackgroundItem(int indexChapter) {
  if (lstSoBackgroundItems.empty()) {
    eng::Log::Error("[Background]", "no chapter looks are configured");
    return nullptr;
  }
  // The size becomes an int first, since mixing a negative chapter with an unsigned size would
  // turn it into a huge positive number.
  const int n = static_cast<int>(lstSoBackgroundItems.size());
  // Adding n before the second remainder brings negative chapters into range: with 5 looks,
  // chapter 7 gives 2, and chapter -1 gives -1, then 4.
  return lstSoBackgroundItems[static_cast<size_t>(((indexChapter % n) + n) % n)].Get();
}

SOBackgroundItem* SOBackground::CurrentDataBG() {
  return GetSoBackgroundItem(PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign);
}

const DifficultyInfo* SOBackground::GetCurrentDifficultyInfo(int level) const {
  // With bands 0 to 10 and 10 to 20, level 10 belongs to the second. Where bands overlap the
  // earlier one wins, so their order matters.
  for (const DifficultyInfo& band : difficultyInfos)
    if (band.minLevel <= level && level < band.maxLevel) return &band;
  if (difficultyInfos.empty()) {
    eng::Log::Error("[Background]", "no difficulty bands are configured");
    return nullptr;
  }
  return &difficultyInfos.back();
}

ENG_REGISTER_ENUM(DiffType, {{"Easy", 0}, {"Normal", 1}, {"Hard", 2}});
ENG_REGISTER_TYPE(SOBackgroundItem);
ENG_REGISTER_TYPE(SOBackground);

}  // namespace ropefall
