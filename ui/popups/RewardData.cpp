/*
 * Holds three small, independent pieces: the conversion of a currency reward into a record the
 * gacha popup can show, the filling of a reward cell, and a texture scroller driven by frame time.
 */
#include "ui/popups/RewardData.h"

#include "engine/content/Reflection.h"
#include "engine/core/Time.h"
#include "ui/popups/GachaResultPopup.h"

namespace ropefall {

std::shared_ptr<GachaItemViewInfo> RewardData::CloneGacha() const {
  // Each call makes a new record; an amount of 50 gives the text "x50".
  return std::make_shared<GachaItemViewInfo>(GachaResultPopup::MapCurrencyToGacha(currencyType),
                                             spIconReward, "x" + std::to_string(amountReward));
}

void ItemRewardView::ShowView(const std::string& spIcon, int amoundRw) {
  if (eng::Image* icon = iconRwImg.Get()) {
    icon->SetSprite(spIcon);
    // Must follow SetSprite, since the size comes from the sprite just set.
    icon->SetNativeSize();
  }
  // The bare number, without the "x" that CloneGacha adds.
  if (eng::Text* amount = amountRwTxt.Get()) amount->SetText(std::to_string(amoundRw));
}

void ItemRewardView::ShowView(const std::string& spIcon, int amoundRw, const std::string& spBg) {
  ShowView(spIcon, amoundRw);
  if (eng::Image* bg = bgImg.Get()) bg->SetSprite(spBg);
}

void ScrollerRawImage::Update() {
  eng::RawImage* image = _img.Get();
  if (!image) return;
  // This is a copy, so nothing moves until SetUvRect writes it back. An x offset of 0.5 shifts it
  // by 0.01 in a 0.02 s frame.
  eng::Rect uv = image->UvRect();
  const float dt = eng::Time::DeltaTime();
  uv.x += _offset.x * dt;
  uv.y += _offset.y * dt;
  image->SetUvRect(uv);
}

void RewardData::Reflect(eng::TypeBuilder<RewardData>& t) {
  t.Field("currencyType", &RewardData::currencyType);
  t.Field("spIconReward", &RewardData::spIconReward);
  t.Field("amountReward", &RewardData::amountReward);
}

void ItemRewardView::Reflect(eng::TypeBuilder<ItemRewardView>& t) {
  t.Field("bgImg", &ItemRewardView::bgImg);
  t.Field("iconRwImg", &ItemRewardView::iconRwImg).Required();
  t.Field("amountRwTxt", &ItemRewardView::amountRwTxt).Required();
}

void ScrollerRawImage::Reflect(eng::TypeBuilder<ScrollerRawImage>& t) {
  t.Field("_img", &ScrollerRawImage::_img).Required();
  t.Field("_offset", &ScrollerRawImage::_offset);
}

ENG_REGISTER_TYPE(ItemRewardView);
ENG_REGISTER_TYPE(ScrollerRawImage);

}  // namespace ropefall
