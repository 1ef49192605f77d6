#pragma once
// The player's general saved state: the campaign record, the upgrade-tree totals, the
// unfinished run, the speed boost and the six currencies. Each record is created on its first
// read (from its key or from defaults) and kept for the rest of the process; each operation
// that changes one stores it before it returns.
//
//   PlayerModel::PlayerCampaignInfo().LevelUp();
//   FloatVar& gold = PlayerModel::PlayerGold();
//   gold.SetValue(gold.Value() + 50);                 // stored and signalled
//
// Main thread only.

#include <map>
#include <memory>

#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerCampaignProgressInfo.h"
#include "data/player/PlayerGameSpeedInfo.h"
#include "data/player/PlayerStatUpgradeTreeInfo.h"
#include "data/types/GameEnums.h"
#include "foundation/core/Singleton.h"
#include "foundation/storage/SettingVar.h"

namespace ropefall {

class PlayerModel : public Singleton<PlayerModel> {
 public:
  static ::ropefall::PlayerCampaignInfo& PlayerCampaignInfo();
  static ::ropefall::PlayerStatUpgradeTreeInfo& PlayerStatUpgradeInfo();
  static ::ropefall::PlayerCampaignProgressInfo& PlayerCampaignProgressInfo();
  static ::ropefall::PlayerGameSpeedInfo& PlayerGameSpeedInfo();

  // One FloatVar per currency, keyed "s_c_key_<name>", built on first use. Every currency
  // starts at 0, except Token and CardUpgrade, which start at the selected hero's price of its
  // next level when the table is built (a new player can level the first hero once).
  std::map<PlayerCurrencyType, std::unique_ptr<FloatVar>>& PlayerCurrencies();
  // The FloatVar of one currency.
  static FloatVar& Currency(PlayerCurrencyType type);
  static FloatVar& PlayerGold() { return Currency(PlayerCurrencyType::Gold); }
  static FloatVar& PlayerGem() { return Currency(PlayerCurrencyType::Gem); }
  static FloatVar& PlayerToken() { return Currency(PlayerCurrencyType::Token); }
  static FloatVar& PlayerCardUpgrade() { return Currency(PlayerCurrencyType::CardUpgrade); }

 private:
  friend class Singleton<PlayerModel>;
  PlayerModel() = default;

  std::unique_ptr<::ropefall::PlayerCampaignInfo> _playerCampaignInfo;
  std::unique_ptr<::ropefall::PlayerStatUpgradeTreeInfo> _playerStatUpgradeInfo;
  std::unique_ptr<::ropefall::PlayerCampaignProgressInfo> _playerCampaignProgressInfo;
  std::unique_ptr<::ropefall::PlayerGameSpeedInfo> _playerGameSpeedInfo;
  std::map<PlayerCurrencyType, std::unique_ptr<FloatVar>> _pCurrencies;
};

}  // namespace ropefall
