#pragma once
// The blessings and the one-time blessing pack, which keeps every blessing running for good:
// each renews itself whenever its time runs out.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/shop/ShopPackInfoIap.h"
#include "engine/content/AssetRef.h"
#include "foundation/core/DataAssetSingleton.h"

namespace ropefall {

class SOBlessingItem;

class SOBlessingData : public DataAssetSingleton<SOBlessingData> {
 public:
  static constexpr const char* Key = "bl_booter";

  std::vector<eng::AssetRef<SOBlessingItem>> soBlessingItems;  // one per BoosterType
  ShopPackInfoIap productPack;

  // The pack was bought (stored under "bl_booter").
  static bool IsBought();
  std::vector<std::string> ProductIds() const { return {productPack.productId}; }
  // The gold blessing, or null.
  SOBlessingItem* Gold();
  void LoadStartGame();
  // True at the first blessing whose own run is off; later ones are not visited.
  bool IsCannotActiveBuff();
  // True at the first blessing whose own run is on.
  bool IsCanActiveBuff();
  void CheckUsing();
  // Buys the pack through the store; on success activates every blessing and marks the pack
  // bought, then calls onComplete and onBuySuccess (each when given). A failed or unanswered
  // purchase calls nothing.
  void BuyIAPProductID(const std::string& productId, std::function<void()> onComplete,
                       std::function<void()> onBuySuccess);

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOBlessingData>& t);

 private:
  void OnBuySuccess();
  std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace ropefall
