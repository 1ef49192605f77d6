#pragma once
// A currency reward as data assets describe it, and the small reward cell of reward lists.

#include <memory>
#include <string>

#include "data/rewards/GachaItemViewInfo.h"
#include "data/types/GameEnums.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ropefall {

struct RewardData {
  PlayerCurrencyType currencyType = PlayerCurrencyType::Gold;
  std::string spIconReward;
  int amountReward = 0;

  RewardData() = default;
  RewardData(PlayerCurrencyType currency, std::string icon, int amount)
      : currencyType(currency), spIconReward(std::move(icon)), amountReward(amount) {}

  // The shown reward: its kind, its icon and "x<amount>".
  std::shared_ptr<GachaItemViewInfo> CloneGacha() const;

  static void Reflect(eng::TypeBuilder<RewardData>& t);
};

class ItemRewardView : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> bgImg;  // optional
  eng::Ref<eng::Image> iconRwImg;
  eng::Ref<eng::Text> amountRwTxt;

  void ShowView(const std::string& spIcon, int amoundRw);
  void ShowView(const RewardData& data) { ShowView(data.spIconReward, data.amountReward); }
  void ShowView(const std::string& spIcon, int amoundRw, const std::string& spBg);

  static void Reflect(eng::TypeBuilder<ItemRewardView>& t);
};

// Scrolls a tiling texture: its rectangle moves by `_offset` per second of game time.
class ScrollerRawImage : public eng::Behaviour {
 public:
  eng::Ref<eng::RawImage> _img;
  eng::Vec2 _offset;

  void Update() override;
  static void Reflect(eng::TypeBuilder<ScrollerRawImage>& t);
};

}  // namespace ropefall
