#pragma once
// The shared tables of interface sprites and colours by rarity, equipment type, equipment set
// and reward kind. A lookup outside its table (RarityType.None, EquipmentType.None, a filter
// value) gives nothing and logs once per call; content must cover every real value.

#include <string>
#include <vector>

#include "data/rewards/GachaType.h"
#include "data/types/GameEnums.h"
#include "engine/core/Math.h"
#include "foundation/core/DataAssetSingleton.h"

namespace ropefall {

struct SpriteGachaInfo {
  GachaType type = GachaType::Gold;
  std::string sprite;

  static void Reflect(eng::TypeBuilder<SpriteGachaInfo>& t);
};

class SpriteLoaders : public DataAssetSingleton<SpriteLoaders> {
 public:
  // Sprite ids, each list in its enum's order.
  std::vector<std::string> heroRarityoBg;             // by RarityType
  std::vector<std::string> heroRarityoNameBg;         // by RarityType
  std::vector<SpriteGachaInfo> lstGachaSprites;       // searched by GachaType
  std::vector<std::string> rarityBgEquip;             // by RarityType
  std::vector<std::string> rarityTypeIconSetBgEquip;  // by RarityType
  std::vector<std::string> iconSetsEquip;             // by EquipmentSetType
  std::vector<std::string> iconEquip;                 // by EquipmentType
  std::vector<std::string> iconEquipUnKnowns;         // by EquipmentType
  std::vector<std::string> iconDesigns;               // by EquipmentType
  std::vector<eng::Color> colorRarityEquip;           // by RarityType

  const std::string* GetRarityBgHero(RarityType rarityType) const;
  const std::string* GetRarityoNameBgHero(RarityType rarityType) const;
  const std::string* GetRarityBgEquip(RarityType rarityType) const;
  const std::string* GetRarityTypeIconSetEquip(RarityType rarityType) const;
  const eng::Color* GetColorRarityEquip(RarityType rarityType) const;
  const std::string* GetIconEquipSetImg(EquipmentSetType equipmentSetType) const;
  const std::string* GetIconEquipImg(EquipmentType equipmentType) const;
  const std::string* GetIconEquipUnknownImg(EquipmentType equipmentType) const;
  const std::string* GetIconDesignImg(EquipmentType equipmentType) const;
  const std::string* GetGachaSprite(GachaType type) const;

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SpriteLoaders>& t);
};

}  // namespace ropefall
