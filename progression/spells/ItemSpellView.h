#pragma once
// One card of the spell choice: a spell offered at a price in the run's balls, bought by
// paying (its buy button or its face) or by a rewarded ad when it is not affordable. A card
// cannot be bought before its opening animation has finished, after it was claimed, or once
// the choice allows no more claims (another card is being claimed, or the choice is over).
//
// Claiming plays the claim animation (a small rise and growth, a second's pause, then the
// closing animation) and then runs the callback the popup gave with the offer.

#include <functional>
#include <string>
#include <vector>

#include "data/types/GameEnums.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "ui/buttons/CustomSelectButton.h"
#include "ui/views/UIBaseAnimation.h"

namespace ropefall {

class SOBaseSpellItem;
class SpellsPopup;

class ItemSpellView : public eng::Behaviour {
 public:
  int idSpell = 0;
  bool isLastItem = false;
  eng::Ref<eng::Image> bg;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> detailTxt;
  eng::Ref<eng::Text> priceTxt;
  eng::Ref<CustomSelectButton> buyBtn;
  eng::Ref<eng::Button> buyByAdsBtn;
  eng::Ref<eng::Button> buySpellBtn;
  eng::Ref<eng::GameObject> grStar;
  std::vector<eng::Ref<eng::Image>> lstStars;
  std::string starCollect;
  std::string starUnCollect;
  eng::Ref<UIDefaultAnimation> anim;  // open and close; the card's own or a default one
  eng::Ref<UIMoveAnimation> uiMove;   // its content is the card body

  ItemSpellView() = default;
  // A clone shows no offer.
  ItemSpellView(const ItemSpellView& other);

  // The price rule, first that applies (B balls held, P the spell's price): no chapter cleared
  // and B < P gives B rounded down to tens; an ad-only spell B + 5 k with k drawn from 1..9; an
  // UnCommon spell off the last card with B < P is free; else P.
  static int SetupPrice(int balls, int price, bool noChapterCleared, bool onlyBuyAds,
                        bool isLastItem, RarityType rarity, const std::function<int()>& drawK);
  // The price after the hero's SkillDiscount, in float and truncated toward zero.
  static int Discounted(int price, float skillDiscount);

  void Init(int _idSpell, SOBaseSpellItem* soBaseSpellItem,
            std::function<void()> actionWhenClaimSelf);
  // Claimed by claim-all: no payment, no claim signal, the claim animation without callback.
  void ClaimParent();
  void OnClose();
  void OnCloseByAni(std::function<void()> OnCompleteClose);

  SOBaseSpellItem* SoBaseSpellItem() const { return _soBaseSpellItem; }
  bool _claimed() const { return claimed; }
  bool CanBuy() const;
  int PriceBall() const { return _priceBall; }
  bool IsCompleteOpen() const { return isCompleteOpen; }
  bool IsClaiming() const { return mainSequence.IsActive(); }

  void OnBuyBtn();
  void OnBuyByAdsBtn();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<ItemSpellView>& t);

 private:
  void SetupPrice();
  void SetStar();
  void ColourPrice();
  void OnClaimSelf();
  void OnClaimSpell(int id);
  void OnUpdateAmountBallPuzzleView(int balls);
  IAnimation* Anim();
  SpellsPopup* Popup() const;
  eng::RectTransform* Body() const;

  eng::Sequence mainSequence;
  SOBaseSpellItem* _soBaseSpellItem = nullptr;  // a data asset: lives for the run
  std::function<void()> _actionWhenClaimSelf;
  int _priceBall = 0;
  bool claimed = false;
  bool isCompleteOpen = false;
  eng::Vec3 originScale{1, 1, 1};
  int _offer = 0;  // counts Init calls: an ad that ends after a new offer claims nothing
};

}  // namespace ropefall
