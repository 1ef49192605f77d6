/*
 * Answers what the chest section may offer and adds keys. All key and daily questions go through
 * PlayerChestShopInfo(), which loads the record on first use and then hands out the same object,
 * so a change is seen by the next question. For each kind the free open comes first and ad opens
 * follow it.
 */
#include "progression/chests/ChestShopData.h"

#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void RarityDropInfo::Reflect(eng::TypeBuilder<RarityDropInfo>& t) {
  t.Field("rarity", &RarityDropInfo::rarity);
  t.Field("probability", &RarityDropInfo::probability);
}

void ChestEquipDropConfig::Reflect(eng::TypeBuilder<ChestEquipDropConfig>& t) {
  t.Field("chestDropRateSilver", &ChestEquipDropConfig::chestDropRateSilver);
  t.Field("chestDropRateGolden", &ChestEquipDropConfig::chestDropRateGolden);
}

void BuyKeyByGemInfo::Reflect(eng::TypeBuilder<BuyKeyByGemInfo>& t) {
  t.Field("chestType", &BuyKeyByGemInfo::chestType);
  t.Field("priceBuy", &BuyKeyByGemInfo::priceBuy);
  t.Field("rewardCount", &BuyKeyByGemInfo::rewardCount);
}

void ChestShopData::Reflect(eng::TypeBuilder<ChestShopData>& t) {
  t.Field("chestEquipDropConfig", &ChestShopData::chestEquipDropConfig);
  t.Field("maxFreeChestByAds", &ChestShopData::maxFreeChestByAds);
  t.Field("levelUnlockChest", &ChestShopData::levelUnlockChest);
  t.Field("buyKeyByGemInfos", &ChestShopData::buyKeyByGemInfos);
}

// Create() also does the daily reset, so that happens on this first call. Inside the class the
// method's name hides the record type, which is why other methods write
// ::ropefall::PlayerChestShopInfo.
PlayerChestShopInfo& ChestShopData::PlayerChestShopInfo() {
  if (!_playerChestShopInfo) _playerChestShopInfo = PlayerChestShopInfo::Create();
  return *_playerChestShopInfo;
}

void ChestShopData::AddKey(ChestType chestType, int amount) {
  ::ropefall::PlayerChestShopInfo& info = PlayerChestShopInfo();
  if (chestType == ChestType::SilverChest)
    info.currentSilverKey += amount;
  else
    info.currentGoldenKey += amount;
  // Stored before the signal, so listeners run when the new count is already saved.
  info.Save();
  GameSignal::UI().OnAddKey.Dispatch();
}

bool ChestShopData::CanCollectChestFree(ChestType chestType) {
  const ::ropefall::PlayerChestShopInfo& info = PlayerChestShopInfo();
  return chestType == ChestType::SilverChest ? !info.isUseFreeSliverToDay
                                             : !info.isUseFreeGoldenToDay;
}

bool ChestShopData::CanCollectChestByAds(ChestType chestType) {
  const ::ropefall::PlayerChestShopInfo& info = PlayerChestShopInfo();
  const bool silver = chestType == ChestType::SilverChest;
  const int watched = silver ? info.playerWatchSliverAdsCount : info.playerWatchGoldenAdsCount;
  // With maxFreeChestByAds at 1: free open unused gives false, used with 0 ads watched gives true,
  // and 1 watched gives false again.
  return watched < maxFreeChestByAds && !CanCollectChestFree(chestType);
}

bool ChestShopData::CanShowChest() const {
  return PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign >= levelUnlockChest;
}

// Repeats ChestType's names and numbers by hand; a change to the enum must be made here too.
ENG_REGISTER_ENUM(ChestType, {{"SilverChest", 0}, {"GoldenChest", 1}, {"ChampionChest", 2}});
ENG_REGISTER_TYPE(ChestShopData);

}  // namespace ropefall
