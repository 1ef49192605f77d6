/*
 * Builds each of the player's records at its first request and then hands out references to that
 * one held copy, so every caller changes the same object. The currencies work the same way as a
 * table: the first access fills it with all six, and Currency looks a single one up by type.
 */
#include "data/player/PlayerModel.h"

#include "data/heroes/PlayerHeroInfo.h"
#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/RecordKey.h"
#include "data/settings/Constant.h"
#include "engine/core/Log.h"

namespace ropefall {

PlayerCampaignInfo& PlayerModel::PlayerCampaignInfo() {
  auto& slot = Instance()->_playerCampaignInfo;
  if (!slot)
    slot =
        std::make_unique<::ropefall::PlayerCampaignInfo>(::ropefall::PlayerCampaignInfo::Create());
  return *slot;
}

PlayerStatUpgradeTreeInfo& PlayerModel::PlayerStatUpgradeInfo() {
  auto& slot = Instance()->_playerStatUpgradeInfo;
  if (!slot) {
    // This record cannot be copied or moved, so it is constructed in its slot first and loaded
    // there, unlike the other three, which are returned by value.
    slot = std::make_unique<::ropefall::PlayerStatUpgradeTreeInfo>();
    ::ropefall::PlayerStatUpgradeTreeInfo::Create(*slot);
  }
  return *slot;
}

PlayerCampaignProgressInfo& PlayerModel::PlayerCampaignProgressInfo() {
  auto& slot = Instance()->_playerCampaignProgressInfo;
  if (!slot)
    slot = std::make_unique<::ropefall::PlayerCampaignProgressInfo>(
        ::ropefall::PlayerCampaignProgressInfo::Create());
  return *slot;
}

PlayerGameSpeedInfo& PlayerModel::PlayerGameSpeedInfo() {
  auto& slot = Instance()->_playerGameSpeedInfo;
  if (!slot)
    slot = std::make_unique<::ropefall::PlayerGameSpeedInfo>(
        ::ropefall::PlayerGameSpeedInfo::Create());
  return *slot;
}

std::map<PlayerCurrencyType, std::unique_ptr<FloatVar>>& PlayerModel::PlayerCurrencies() {
  // A filled table is returned as it is, so selecting another hero later does not change the
  // starting amounts.
  if (!_pCurrencies.empty()) return _pCurrencies;
  // A new player holds exactly the price of the selected hero's next level.
  float tokens = static_cast<float>(PlayerHeroInfo::kFirstPrice);
  float cards = static_cast<float>(PlayerHeroInfo::kFirstPrice);
  SOHeroData* heroes = SOHeroData::Instance();
  // Both the catalogue and its current hero can be null; in either case the first price set above
  // stays.
  if (SOHeroUnitInfo* hero = heroes ? heroes->CurrentDataHero() : nullptr) {
    tokens = static_cast<float>(hero->PlayerHeroInfo().priceTokenUpgrade);
    cards = static_cast<float>(hero->PlayerHeroInfo().priceCardUpgrade);
  } else {
    eng::Log::Warning("[PlayerModel]",
                      "no hero catalogue: tokens and cards start at the first price");
  }
  const PlayerCurrencyType types[] = {PlayerCurrencyType::Gold,  PlayerCurrencyType::Gem,
                                      PlayerCurrencyType::Token, PlayerCurrencyType::CardUpgrade,
                                      PlayerCurrencyType::Exp,   PlayerCurrencyType::KeyGolden};
  for (PlayerCurrencyType type : types) {
    float initial = 0;
    if (type == PlayerCurrencyType::Token) initial = tokens;
    if (type == PlayerCurrencyType::CardUpgrade) initial = cards;
    _pCurrencies.emplace(
        type, std::make_unique<FloatVar>(RecordKey(Constant::CURRENCY_KEY, type), initial));
  }
  return _pCurrencies;
}

FloatVar& PlayerModel::Currency(PlayerCurrencyType type) {
  auto& table = Instance()->PlayerCurrencies();
  auto found = table.find(type);
  // The table holds pointers to the values, so a returned reference stays good when another entry
  // is added.
  if (found != table.end()) return *found->second;
  // Only a number outside the enum gets here; it gets a value of its own under its number.
  eng::Log::Error("[PlayerModel]", "no currency " + eng::EnumName(type));
  auto made = std::make_unique<FloatVar>(RecordKey(Constant::CURRENCY_KEY, type), 0.f);
  // The new value joins the table, so the next request for the same number finds it and logs
  // nothing.
  return *table.emplace(type, std::move(made)).first->second;
}

}  // namespace ropefall
