/*
 * Applies start-up, expiry checks and the pack purchase to the whole set of blessings. A
 * successful purchase activates each blessing and then stores the bought flag, which the blessings
 * read when their countdowns end in order to renew themselves. Empty references are skipped
 * throughout.
 */
#include "data/blessings/SOBlessingData.h"

#include <utility>

#include "data/blessings/SOBlessingItem.h"
#include "engine/content/Reflection.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "sdk/store/Store.h"

namespace ropefall {

void SOBlessingData::Reflect(eng::TypeBuilder<SOBlessingData>& t) {
  t.Field("soBlessingItems", &SOBlessingData::soBlessingItems).MinCount(1).Unique();
  t.Field("productPack", &SOBlessingData::productPack);
}

// Both a missing type and a repeated one are reported, since either makes the count differ from 1.
// A reference that resolves to nothing counts for no type.
void SOBlessingData::OnLoaded(std::vector<std::string>& problems) {
  for (int type = 0; type < kBoosterTypeCount; ++type) {
    int count = 0;
    for (const auto& ref : soBlessingItems)
      if (ref.Get() && static_cast<int>(ref.Get()->boosterType) == type) ++count;
    if (count != 1)
      problems.push_back("soBlessingItems: " + std::to_string(count) + " blessings of type " +
                         eng::EnumName(static_cast<BoosterType>(type)) + "; one of each");
  }
  if (productPack.productId.empty()) problems.push_back("productPack.productId: missing");
}

bool SOBlessingData::IsBought() { return LocalStorageUtils::GetBoolean(Key, false); }

SOBlessingItem* SOBlessingData::Gold() {
  for (const auto& ref : soBlessingItems)
    if (SOBlessingItem* item = ref.Get(); item && item->boosterType == BoosterType::Golds)
      return item;
  return nullptr;
}

void SOBlessingData::LoadStartGame() {
  for (const auto& ref : soBlessingItems)
    if (SOBlessingItem* item = ref.Get()) item->LoadStartGame();
}

// This asks the record and not the item, so owning the pack does not count as a run. With one
// blessing running and another stopped, both this and IsCanActiveBuff return true.
bool SOBlessingData::IsCannotActiveBuff() {
  for (const auto& ref : soBlessingItems)
    if (SOBlessingItem* item = ref.Get(); item && !item->PlayerBoosterItemInfo().IsUsing())
      return true;
  return false;
}

bool SOBlessingData::IsCanActiveBuff() {
  for (const auto& ref : soBlessingItems)
    if (SOBlessingItem* item = ref.Get(); item && item->PlayerBoosterItemInfo().IsUsing())
      return true;
  return false;
}

void SOBlessingData::CheckUsing() {
  for (const auto& ref : soBlessingItems)
    if (SOBlessingItem* item = ref.Get()) item->PlayerBoosterItemInfo().CheckUsing();
}

void SOBlessingData::BuyIAPProductID(const std::string& productId, std::function<void()> onComplete,
                                     std::function<void()> onBuySuccess) {
  // The store may answer after this asset is gone, so the callback carries a weak token and checks
  // it before touching this.
  std::weak_ptr<char> alive = _alive;
  sdk::Store::Get().BuyProductID(productId, [this, alive, onComplete = std::move(onComplete),
                                             onBuySuccess = std::move(onBuySuccess)](bool bought) {
    if (!bought || alive.expired()) return;
    // The activation and the stored flag come before the callbacks, so these already find the pack
    // marked as bought.
    OnBuySuccess();
    if (onComplete) onComplete();
    if (onBuySuccess) onBuySuccess();
  });
}

// A blessing already running ignores the activation and keeps its end time; its countdown finds
// the flag set later and renews it then. Signal handlers called during the loop run before the
// flag is stored.
void SOBlessingData::OnBuySuccess() {
  for (const auto& ref : soBlessingItems)
    if (SOBlessingItem* item = ref.Get()) item->ActiveBlessing();
  LocalStorageUtils::SetBoolean(Key, true);
}

ENG_REGISTER_TYPE(SOBlessingData);

}  // namespace ropefall
