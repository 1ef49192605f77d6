/*
 * Decides whether a red dot is shown by testing a configured list of conditions against player,
 * hero, equipment and shop data. Enabling subscribes to currency, level-up and Notify signals and
 * checks once; disabling removes the same subscriptions. Currency and level signals go through
 * CheckNextFrame, while Notify leads straight to CheckAndShow. Both paths end in Holds, which
 * keeps no result, so each check asks the sources again.
 */
#include "ui/unlocks/NotifyHandler.h"

#include <cmath>

#include "data/equipment/SOEquipmentData.h"
#include "data/heroes/SOHeroData.h"
#include "data/player/PlayerModel.h"
#include "data/player/PlayerStatUpgradeTreeInfo.h"
#include "data/profile/SOPersonalData.h"
#include "engine/content/Reflection.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "ui/home/ShellStandIns.h"

namespace ropefall {

namespace {
// OnEnable and OnDisable both walk this list, so added and removed listeners stay matched when it
// changes.
constexpr PlayerCurrencyType kWatched[] = {PlayerCurrencyType::Gold, PlayerCurrencyType::Gem,
                                           PlayerCurrencyType::CardUpgrade,
                                           PlayerCurrencyType::Token};

// The price of the stat tree's next row of nodes: (1 + rate)^row x base, in float.
float CalculateCostUpgrade(int row, float base, float rate) {
  // Row 0 costs the base itself; with base 50 and rate 0.2, row 1 costs 60 and row 2 costs 72.
  return std::pow(1 + rate, static_cast<float>(row)) * base;
}
}  // namespace

TypedSignal<>& NotifyHandler::Notify() {
  static TypedSignal<> notify;
  // The initialiser runs once, on the first call, and hands the registry a callback that drops the
  // listeners.
  static const bool registered =
      StaticRegistry::Register("NotifyHandler.Notify", [] { Notify().Clear(); });
  (void)registered;
  return notify;
}

bool NotifyHandler::CanBuyStatNode(int nodesBought, int level, float gold) {
  // Nodes come in rows of three that share a price, and each level opens one more row. With 7
  // nodes bought at level 2, 7 < 9 passes, the row is 7 / 3 = 2 and 72 gold is needed.
  return nodesBought < 3 * level + 3 && gold >= CalculateCostUpgrade(nodesBought / 3, 50, 0.2f);
}

bool NotifyHandler::Holds(HandleNotifyType type) {
  switch (type) {
    case HandleNotifyType::Upgrade: {
      SOPersonalData* profile = SOPersonalData::Instance();
      // Without a profile the level counts as 0, which still allows the first three nodes.
      const int level = profile ? profile->PlayerPersonal().currentLevel : 0;
      return CanBuyStatNode(PlayerModel::PlayerStatUpgradeInfo().currentNodeIsCollected.Value(),
                            level, PlayerModel::PlayerGold().Value());
    }
    case HandleNotifyType::UpgradeHero: {
      SOHeroData* heroes = SOHeroData::Instance();
      return heroes && heroes->CanUpgradeHero();
    }
    case HandleNotifyType::FreeGem:
      return ShopNotifyStandIn::CanCollectFreeGem();
    case HandleNotifyType::FreeGold:
      return ShopNotifyStandIn::CanExchangeByAds();
    case HandleNotifyType::SilverChestFreeOrAds:
    case HandleNotifyType::GoldenChestFreeOrAds:
      return ShopNotifyStandIn::CanCollectChest(type == HandleNotifyType::GoldenChestFreeOrAds);
    case HandleNotifyType::SilverChestKey:
    case HandleNotifyType::GoldenChestKey:
      return ShopNotifyStandIn::CanOpenChestWithKey(type == HandleNotifyType::GoldenChestKey);
    case HandleNotifyType::CanEquippedEquip:
    case HandleNotifyType::UpgradeEquip:
    case HandleNotifyType::CanMergeEquip: {
      SOEquipmentData* equipment = SOEquipmentData::Instance();
      if (!equipment) return false;
      if (type == HandleNotifyType::CanEquippedEquip) return equipment->CanEquippedEquipAny();
      if (type == HandleNotifyType::UpgradeEquip) return equipment->CanUpgradeEquipmentAny();
      return equipment->CanMergeAll();
    }
  }
  return false;
}

void NotifyHandler::CheckAndShow() {
  // An empty list hides the dot, since nothing sets this flag.
  bool any = false;
  for (HandleNotifyType type : handles) {
    if (Holds(type)) {
      any = true;
      break;
    }
  }
  if (eng::GameObject* dot = notifyGo.Get()) dot->SetActive(any);
}

void NotifyHandler::CheckNextFrame() {
  // The wait outlives this call, so the lambda holds a Ref and checks again that the component
  // exists and is enabled; a dot disabled meanwhile is left alone until OnEnable checks it.
  eng::Ref<NotifyHandler> self = this;
  GameExtension::WaitNewFrame(this, [self] {
    if (NotifyHandler* me = self.Get(); me && me->IsActiveAndEnabled()) me->CheckAndShow();
  });
}

void NotifyHandler::OnEnable() {
  for (PlayerCurrencyType c : kWatched)
    PlayerModel::Currency(c).onValueChange.AddListener(this, &NotifyHandler::OnCurrency);
  GameSignal::UI().OnLevelUp.AddListener(this, &NotifyHandler::OnLevelUp);
  Notify().AddListener(this, &NotifyHandler::CheckAndShow);
  // Catches up on changes made while the component was disabled and not listening.
  CheckAndShow();
}

void NotifyHandler::OnDisable() {
  for (PlayerCurrencyType c : kWatched)
    PlayerModel::Currency(c).onValueChange.RemoveListener(this, &NotifyHandler::OnCurrency);
  GameSignal::UI().OnLevelUp.RemoveListener(this, &NotifyHandler::OnLevelUp);
  Notify().RemoveListener(this, &NotifyHandler::CheckAndShow);
}

void NotifyHandler::Reflect(eng::TypeBuilder<NotifyHandler>& t) {
  t.Field("handles", &NotifyHandler::handles);
  t.Field("notifyGo", &NotifyHandler::notifyGo);
}

// The numbers must match the HandleNotifyType values in the header.
ENG_REGISTER_ENUM(HandleNotifyType, {{"Upgrade", 0},
                                     {"UpgradeHero", 1},
                                     {"FreeGem", 2},
                                     {"FreeGold", 3},
                                     {"SilverChestFreeOrAds", 4},
                                     {"GoldenChestFreeOrAds", 5},
                                     {"SilverChestKey", 6},
                                     {"GoldenChestKey", 7},
                                     {"CanEquippedEquip", 8},
                                     {"UpgradeEquip", 9},
                                     {"CanMergeEquip", 10}});
ENG_REGISTER_TYPE(NotifyHandler);

}  // namespace ropefall
