/*
 * Runs one card of the spell choice from offer to claim. Init puts a spell on the card, works out
 * its price and starts the opening animation. A purchase by balls or by ad goes through
 * OnClaimSelf, which sends OnClaimSpell to the listening cards, the buyer included: the card whose
 * id matches plays the claim animation and then the popup's callback, the others close. The
 * claimed flag, isCompleteOpen and the offer counter decide whether a tap or a late ad result
 * still counts.
 */
#include "progression/spells/ItemSpellView.h"

#include <utility>

#include "battle/front/BattleController.h"
#include "battle/front/GamePuzzleFront.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "progression/common/Ads.h"
#include "progression/common/PopupButtons.h"
#include "progression/spells/SpellStars.h"
#include "progression/spells/SpellsPopup.h"
#include "services/analytics/AnalyticsService.h"

namespace ropefall {

namespace {
constexpr float kClaimGrowTime = 0.25f;
constexpr float kClaimRise = 20;
constexpr float kClaimHold = 1;

bool NoChapterCleared() { return PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign <= 0; }

// A stat the hero does not have counts as 0, so without SkillDiscount a card costs its full price.
float HeroStat(CharacterStatType type) {
  BaseCharacterStats& stats = BattleController::StatHero();
  return stats.Has(type) ? stats[type].initValue : 0;
}
}  // namespace

// Copies the fields that Reflect lists and leaves the offer's state at its defaults: the clone has
// no spell, so its buy handlers return until Init runs on it. A field added to Reflect needs a
// line here too.
ItemSpellView::ItemSpellView(const ItemSpellView& other)
    : eng::Behaviour(other),
      idSpell(other.idSpell),
      isLastItem(other.isLastItem),
      bg(other.bg),
      icon(other.icon),
      detailTxt(other.detailTxt),
      priceTxt(other.priceTxt),
      buyBtn(other.buyBtn),
      buyByAdsBtn(other.buyByAdsBtn),
      buySpellBtn(other.buySpellBtn),
      grStar(other.grStar),
      lstStars(other.lstStars),
      starCollect(other.starCollect),
      starUnCollect(other.starUnCollect),
      anim(other.anim),
      uiMove(other.uiMove) {}

int ItemSpellView::SetupPrice(int balls, int price, bool noChapterCleared, bool onlyBuyAds,
                              bool isLastItem, RarityType rarity,
                              const std::function<int()>& drawK) {
  // Stands before the ad-only rule, so a new player gets a price within reach even for an ad-only
  // spell. With 37 balls and a price of 50 the card costs 30; with 7 balls it costs 0.
  if (noChapterCleared && balls < price) return balls / 10 * 10;
  // At least 5 more than the balls held, before any discount: 40 balls and k = 3 give 55. drawK
  // runs in this branch alone, so other spells use up no random number.
  if (onlyBuyAds) return balls + 5 * (drawK ? drawK() : 1);
  if (!isLastItem && rarity == RarityType::UnCommon && balls < price) return 0;
  return price;
}

int ItemSpellView::Discounted(int price, float skillDiscount) {
  // A price of 55 with a discount of 0.1 comes to 49.5, so the card costs 49.
  return static_cast<int>(static_cast<float>(price) * (1 - skillDiscount));
}

bool ItemSpellView::CanBuy() const { return GamePuzzleFront::TotalBallPuzzle() >= _priceBall; }

// Finds the animation on first use and keeps it: the assigned one, else the card's own component,
// else a new one. Awake, OnEnable and Init can therefore call it in whatever order they run.
IAnimation* ItemSpellView::Anim() {
  if (!anim) {
    if (UIDefaultAnimation* own = GetComponent<UIDefaultAnimation>())
      anim = own;
    else
      anim = GetGameObject()->AddComponent<UIDefaultAnimation>();
  }
  return anim.Get();
}

SpellsPopup* ItemSpellView::Popup() const { return GetComponentInParent<SpellsPopup>(true); }

// Null when the card has no uiMove; callers then leave out the scaling and the rise.
eng::RectTransform* ItemSpellView::Body() const {
  UIMoveAnimation* move = uiMove.Get();
  return move ? move->content.Get() : nullptr;
}

void ItemSpellView::Awake() { Anim(); }

void ItemSpellView::Start() {
  // The buy button and the card face share one handler, so both pass the same checks.
  Hook(buyBtn.Get(), this, &ItemSpellView::OnBuyBtn);
  Hook(buySpellBtn.Get(), this, &ItemSpellView::OnBuyBtn);
  Hook(buyByAdsBtn.Get(), this, &ItemSpellView::OnBuyByAdsBtn);
  // The resting scale, from which the claim animation grows and to which Init and the end of that
  // animation return the body.
  if (eng::RectTransform* body = Body()) originScale = body->GetTransform()->LocalScale();
}

// The callbacks hold a Ref and look the card up again when they run, since an animation may end
// after the card is gone. isCompleteOpen starts false, so a tap counts for nothing until the
// opening has completed.
void ItemSpellView::OnEnable() {
  isCompleteOpen = false;
  eng::Ref<ItemSpellView> self = this;
  if (IAnimation* a = Anim()) {
    a->SetStartCompleteCallback([self] {
      if (ItemSpellView* me = self.Get()) me->isCompleteOpen = true;
    });
    a->SetReverseCompleteCallBack([self] {
      if (ItemSpellView* me = self.Get()) me->isCompleteOpen = false;
    });
  }
  GameSignal::Spell().OnClaimSpell.AddListener(this, &ItemSpellView::OnClaimSpell);
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.AddListener(
      this, &ItemSpellView::OnUpdateAmountBallPuzzleView);
}

void ItemSpellView::OnDisable() {
  GameSignal::Spell().OnClaimSpell.RemoveListener(this, &ItemSpellView::OnClaimSpell);
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.RemoveListener(
      this, &ItemSpellView::OnUpdateAmountBallPuzzleView);
}

void ItemSpellView::Init(int _idSpell, SOBaseSpellItem* soBaseSpellItem,
                         std::function<void()> actionWhenClaimSelf) {
  // A claim animation left over from the previous offer would otherwise reach its closing step and
  // close the card with the new spell on it.
  mainSequence.Kill();
  ++_offer;
  idSpell = _idSpell;
  _soBaseSpellItem = soBaseSpellItem;
  _actionWhenClaimSelf = std::move(actionWhenClaimSelf);
  claimed = false;
  // The killed animation may have stopped while the body was grown.
  if (eng::RectTransform* body = Body()) body->GetTransform()->SetLocalScale(originScale);
  if (SOBaseSpellItem* spell = _soBaseSpellItem) {
    if (eng::Image* b = bg.Get()) b->SetSprite(spell->bg);
    if (eng::Image* i = icon.Get()) i->SetSprite(spell->icon);
    if (eng::Text* d = detailTxt.Get()) d->SetText(spell->GetDetailDescription());
    SetupPrice();
    SetStar();
  }
  eng::Ref<ItemSpellView> self = this;
  if (IAnimation* a = Anim()) {
    a->SetStartCompleteCallback([self] {
      if (ItemSpellView* me = self.Get()) me->isCompleteOpen = true;
    });
    a->OnStart();
  }
}

// Prices the offer once, from the balls held now. The buy button's state and the ad button's
// visibility stay as set here until the next Init; later changes in the ball count reach the
// price's colour alone. Needs a spell, which Init checks first.
void ItemSpellView::SetupPrice() {
  SOBaseSpellItem* spell = _soBaseSpellItem;
  const int balls = GamePuzzleFront::TotalBallPuzzle();
  const int price =
      SetupPrice(balls, spell->PriceBall(), NoChapterCleared(), spell->onlyBuyAds, isLastItem,
                 spell->rarityType, [] { return eng::Platform::Get().GetRandom().Range(1, 10); });
  // The discount comes after the price rule, and affordability is judged on the discounted price.
  // A price of 0 is affordable even with no balls and reads Free.
  _priceBall = Discounted(price, HeroStat(CharacterStatType::SkillDiscount));
  const bool affordable = balls >= _priceBall;
  if (CustomSelectButton* b = buyBtn.Get()) b->SetIsSelect(affordable);
  if (eng::Text* t = priceTxt.Get())
    t->SetText(_priceBall == 0 ? "Free" : "Buy <sprite index=0> " + std::to_string(_priceBall));
  ColourPrice();
  if (eng::Button* ad = buyByAdsBtn.Get()) ad->GetGameObject()->SetActive(!affordable);
}

void ItemSpellView::ColourPrice() {
  if (eng::Text* t = priceTxt.Get())
    t->SetColor(GamePuzzleFront::TotalBallPuzzle() < _priceBall ? eng::Color{1, 0, 0, 1}
                                                                : eng::Color::White());
}

void ItemSpellView::SetStar() {
  if (SOBaseSpellItem* spell = _soBaseSpellItem)
    ShowSpellStars(*spell, grStar.Get(), lstStars, starCollect, starUnCollect);
}

// The amount sent with the signal is ignored; ColourPrice reads the current total itself.
void ItemSpellView::OnUpdateAmountBallPuzzleView(int) { ColourPrice(); }

void ItemSpellView::OnBuyBtn() {
  CustomSelectButton* b = buyBtn.Get();
  SpellsPopup* popup = Popup();
  if (!b || !b->IsSelect() || claimed || !isCompleteOpen || !_soBaseSpellItem) return;
  // A card outside a SpellsPopup has no such limit.
  if (popup && !popup->CanClaim()) return;
  // Set before paying, so a second tap returns at the check above and no balls are spent twice.
  claimed = true;
  GamePuzzleFront::UseBall(_priceBall);
  AnalyticsService::LogEventsAPI("buy_spell_normal",
                                 {{"type", eng::EnumName(_soBaseSpellItem->spellType)}});
  OnClaimSelf();
}

void ItemSpellView::OnBuyByAdsBtn() {
  if (claimed || !isCompleteOpen || !_soBaseSpellItem) return;
  if (SpellsPopup* popup = Popup(); popup && !popup->CanClaim()) return;
  eng::Ref<ItemSpellView> self = this;
  const int offer = _offer;
  // The checks made before the ad are repeated when it ends, and no balls are used. The offer
  // number taken above tells a card that was dealt a new spell in the meantime from the one the
  // player chose.
  ShowRewarded(this, "buy_spell_ads", [self, offer] {
    ItemSpellView* me = self.Get();
    // The choice may have moved on while the ad played: another card claimed, a new offer.
    if (!me || me->claimed || me->_offer != offer || !me->_soBaseSpellItem) return;
    if (SpellsPopup* popup = me->Popup(); popup && !popup->CanClaim()) return;
    me->claimed = true;
    // Read before the claim, so the log names the spell the ad was watched for.
    const SpellType type = me->_soBaseSpellItem->spellType;
    me->OnClaimSelf();
    AnalyticsService::LogEventsAPI("buy_spell_ads", {{"type", eng::EnumName(type)}});
  });
}

// The common end of both purchases. The signal goes out first, which starts the animations and
// lets the popup shut its buttons; the stars are redrawn after ClaimSpell so that they read the
// level it leaves.
void ItemSpellView::OnClaimSelf() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_ClaimSpell);
  GameSignal::Spell().OnClaimSpell.Dispatch(idSpell);
  if (SOBaseSpellItem* spell = _soBaseSpellItem) spell->ClaimSpell();
  SetStar();
}

// Passes no callback because the popup calls ActionClaimed itself, once for the whole set; a
// callback from each card would advance the choice several times.
void ItemSpellView::ClaimParent() {
  claimed = true;
  OnCloseByAni(nullptr);
  if (SOBaseSpellItem* spell = _soBaseSpellItem) spell->ClaimSpell();
}

void ItemSpellView::OnClaimSpell(int id) {
  // The popup gives each card its position in the offer as id, so one card matches even if two
  // show the same spell.
  if (id == idSpell)
    OnCloseByAni(_actionWhenClaimSelf);
  else
    OnClose();
}

void ItemSpellView::OnClose() {
  if (IAnimation* a = Anim()) a->OnReverse();
}

// Grows and lifts the body for 0.25 s, holds it for 1 s, then plays the closing animation and
// calls OnCompleteClose when that ends. The callback is kept by value in the closures, so an Init
// that replaces _actionWhenClaimSelf does not disturb one still pending.
void ItemSpellView::OnCloseByAni(std::function<void()> OnCompleteClose) {
  if (IAnimation* a = Anim()) a->OnStop();
  mainSequence.Kill();
  eng::RectTransform* body = Body();
  eng::Ref<ItemSpellView> self = this;
  auto closeThen = [self, done = std::move(OnCompleteClose)] {
    ItemSpellView* me = self.Get();
    if (!me) return;
    IAnimation* a = me->Anim();
    if (!a) return;
    a->SetReverseCompleteCallBack([self, done] {
      ItemSpellView* card = self.Get();
      if (!card) return;
      // Cleared before done runs, because done may deal a new offer and start this card's opening
      // again; clearing it afterwards could undo what that opening set.
      card->isCompleteOpen = false;
      if (done) done();
      if (eng::RectTransform* b = card->Body()) b->GetTransform()->SetLocalScale(card->originScale);
    });
    a->OnReverse();
  };
  eng::Sequence sequence = eng::Tweens::Sequence();
  if (body) {
    // Measured from originScale, not from the current scale, so repeated claims do not add up: a
    // resting scale of 1 grows to 1.1 each time.
    const eng::Vec3 grown = originScale + eng::Vec3{0.1f, 0.1f, 0.1f};
    eng::Ref<eng::RectTransform> rect = body;
    const float y = body->AnchoredPosition().y + kClaimRise;
    sequence.Append(eng::Tweens::Scale(body->GetTransform(), grown, kClaimGrowTime))
        .Join(eng::Tweens::To(
            body, [](eng::RectTransform& r) { return r.AnchoredPosition().y; },
            [](eng::RectTransform& r, float v) {
              r.SetAnchoredPosition({r.AnchoredPosition().x, v});
            },
            y, kClaimGrowTime));
  } else {
    // Without a body the same time passes, so the callback comes no earlier.
    sequence.AppendInterval(kClaimGrowTime);
  }
  sequence.AppendInterval(kClaimHold).AppendCallback(closeThen).SetTarget(this);
  mainSequence = sequence;
}

// Lists what is set up on the card in content; price, claim and offer state are left out because
// Init makes them afresh.
void ItemSpellView::Reflect(eng::TypeBuilder<ItemSpellView>& t) {
  t.Field("idSpell", &ItemSpellView::idSpell);
  t.Field("isLastItem", &ItemSpellView::isLastItem);
  t.Field("bg", &ItemSpellView::bg);
  t.Field("icon", &ItemSpellView::icon);
  t.Field("detailTxt", &ItemSpellView::detailTxt);
  t.Field("priceTxt", &ItemSpellView::priceTxt);
  t.Field("buyBtn", &ItemSpellView::buyBtn).Required();
  t.Field("buyByAdsBtn", &ItemSpellView::buyByAdsBtn).Required();
  t.Field("buySpellBtn", &ItemSpellView::buySpellBtn);
  t.Field("grStar", &ItemSpellView::grStar);
  t.Field("lstStars", &ItemSpellView::lstStars);
  t.Field("starCollect", &ItemSpellView::starCollect);
  t.Field("starUnCollect", &ItemSpellView::starUnCollect);
  t.Field("anim", &ItemSpellView::anim);
  t.Field("uiMove", &ItemSpellView::uiMove);
}

ENG_REGISTER_TYPE(ItemSpellView);

}  // namespace ropefall
