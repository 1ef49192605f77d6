#pragma once
// The chest section's configuration and the owner of the player's chest record. AddKey is the
// one way keys are added: it stores the record and announces GameSignal::UI().OnAddKey.
//
//   if (ChestShopData* chests = ChestShopData::Instance())
//     chests->AddKey(ChestType::GoldenChest, 2);
//
// Main thread only.

#include <optional>
#include <vector>

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"
#include "foundation/core/DataAssetSingleton.h"
#include "progression/chests/ChestType.h"
#include "progression/chests/PlayerChestShopInfo.h"

namespace ropefall {

struct RarityDropInfo {
  RarityType rarity = RarityType::UnCommon;
  float probability = 0;  // a fraction

  static void Reflect(eng::TypeBuilder<RarityDropInfo>& t);
};

struct ChestEquipDropConfig {
  std::vector<RarityDropInfo> chestDropRateSilver = {{RarityType::UnCommon, 0.45f},
                                                     {RarityType::Common, 0.30f},
                                                     {RarityType::Rare, 0.15f},
                                                     {RarityType::Epic, 0.05f},
                                                     {RarityType::Legend, 0.01f}};
  std::vector<RarityDropInfo> chestDropRateGolden = {{RarityType::UnCommon, 0.35f},
                                                     {RarityType::Common, 0.30f},
                                                     {RarityType::Rare, 0.20f},
                                                     {RarityType::Epic, 0.10f},
                                                     {RarityType::Legend, 0.05f}};

  static void Reflect(eng::TypeBuilder<ChestEquipDropConfig>& t);
};

struct BuyKeyByGemInfo {
  ChestType chestType = ChestType::SilverChest;
  int priceBuy = 0;  // gems
  int rewardCount = 0;

  static void Reflect(eng::TypeBuilder<BuyKeyByGemInfo>& t);
};

class ChestShopData : public DataAssetSingleton<ChestShopData> {
 public:
  ChestEquipDropConfig chestEquipDropConfig;
  int maxFreeChestByAds = 1;  // ad opens per kind per day, after the free one
  int levelUnlockChest = 3;   // the chapter level from which the section shows
  std::vector<BuyKeyByGemInfo> buyKeyByGemInfos = {{ChestType::SilverChest, 900, 1},
                                                   {ChestType::GoldenChest, 100, 1}};

  // Made on first use, then the same record for the rest of the run.
  ::ropefall::PlayerChestShopInfo& PlayerChestShopInfo();

  void AddKey(ChestType chestType, int amount);
  bool CanOpenSilverChest() { return PlayerChestShopInfo().currentSilverKey > 0; }
  bool CanOpenGoldenChest() { return PlayerChestShopInfo().currentGoldenKey > 0; }
  bool CanCollectChestFree(ChestType chestType);
  // Only once today's free open of the kind is used.
  bool CanCollectChestByAds(ChestType chestType);
  bool CanShowChest() const;

  static void Reflect(eng::TypeBuilder<ChestShopData>& t);

 private:
  std::optional<::ropefall::PlayerChestShopInfo> _playerChestShopInfo;
};

}  // namespace ropefall
