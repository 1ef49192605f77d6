#pragma once
// The chapter looks: name, icon, scrolling battle background, the colours and ground of the
// puzzle area, the battle music and the enemy catalogue of the chapter. The looks repeat in a
// cycle when the chapters outnumber them. The same catalogue holds the difficulty bands that
// label chapters.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Prefab.h"
#include "engine/core/Math.h"
#include "foundation/audio/AudioType.h"
#include "foundation/core/DataAssetSingleton.h"

namespace eng {
class SkeletonData;
}

namespace ropefall {

class SOEnemyData;

enum class DiffType : int { Easy = 0, Normal = 1, Hard = 2 };

class SOBackgroundItem : public eng::DataAsset {
 public:
  std::string nameMap;
  DiffType diffText = DiffType::Easy;       // no operation reads it
  std::string iconMap;                      // sprite id
  eng::AssetRef<eng::SkeletonData> bossUi;  // skeletal boss model; no operation reads it
  eng::AssetRef<eng::Prefab> bgTemplate;
  eng::AssetRef<SOEnemyData> soEnemyData;
  eng::Color _colorBackground = eng::Color::White();
  eng::Color _colorGround = eng::Color::White();
  std::string _bgGround;  // sprite id
  AudioType _audioType = AudioType::None;

  // The chapter's battle music.
  AudioType audioType() const { return _audioType; }

  static void Reflect(eng::TypeBuilder<SOBackgroundItem>& t);
};

struct DifficultyInfo {
  int minLevel = 0;  // inclusive
  int maxLevel = 0;  // exclusive
  eng::Color colorText = eng::Color::White();
  std::string currentDiffTxt;

  static void Reflect(eng::TypeBuilder<DifficultyInfo>& t);
};

class SOBackground : public DataAssetSingleton<SOBackground> {
 public:
  std::vector<eng::AssetRef<SOBackgroundItem>> lstSoBackgroundItems;
  std::vector<DifficultyInfo> difficultyInfos;
  // Authoring lists the looks are filled from; the game does not read them.
  std::vector<std::string> lstNameMap;
  std::vector<std::string> lstIconMap;
  std::vector<eng::AssetRef<eng::SkeletonData>> lstSkeletonModels;
  std::vector<eng::AssetRef<eng::Prefab>> lstBackground;
  std::vector<AudioType> lstAudioType;

  // The look of the chapter played next; null (logged) without looks.
  SOBackgroundItem* CurrentDataBG();
  // The look of a chapter (from 0), cyclically; null (logged) without looks.
  SOBackgroundItem* GetSoBackgroundItem(int indexChapter);
  // The first band holding the level, else the last band; null (logged) without bands.
  const DifficultyInfo* GetCurrentDifficultyInfo(int level) const;

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOBackground>& t);
};

}  // namespace ropefall
