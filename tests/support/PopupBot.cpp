/*
 * Plays the part of the person answering popups, by calling the popups' own button handlers from
 * Update. An unlock popup is closed first and ends that update; otherwise the spell choice and
 * then the result are looked at. After acting, the bot sits out some frames through _waitFrames,
 * which all the answers share.
 */
#include "tests/support/PopupBot.h"

#include "data/player/PlayerModel.h"
#include "engine/core/GameObject.h"
#include "progression/offers/UnlockHeroPopup.h"
#include "progression/result/WinLosePopup.h"
#include "progression/spells/ItemSpellView.h"
#include "progression/spells/SpellsPopup.h"
#include "ui/buttons/CustomSelectButton.h"
#include "ui/popups/UIPopup.h"

namespace test {

namespace {
template <class T>
T* OpenPopup() {
  // Returns the first popup of the wanted type whose own object is active, since a listed popup
  // may be switched off.
  for (const eng::Ref<ropefall::UIPopup>& p : ropefall::UIPopup::ActivePopups())
    if (T* popup = dynamic_cast<T*>(p.Get()); popup && popup->GetGameObject()->ActiveSelf())
      return popup;
  return nullptr;
}

bool Shown(const eng::GameObject* o) { return o && o->ActiveInHierarchy(); }
bool Shown(const eng::Component* c) { return c && Shown(c->GetGameObject()); }
}  // namespace

void PopupBot::Update() {
  if (!active) return;
  // A wait of 2 skips the next two updates, and the third one acts again.
  if (_waitFrames > 0) {
    --_waitFrames;
    return;
  }
  if (ropefall::UnlockHeroPopup* hero = OpenPopup<ropefall::UnlockHeroPopup>()) {
    hero->OnClose();
    _waitFrames = 2;
    return;
  }
  AnswerSpells();
  AnswerResult();
}

void PopupBot::AnswerSpells() {
  ropefall::SpellsPopup* spells = OpenPopup<ropefall::SpellsPopup>();
  if (!spells || !spells->CanClaim()) return;
  ropefall::ItemSpellView* byAd = nullptr;
  for (const eng::Ref<ropefall::ItemSpellView>& ref : spells->itemSpellViews) {
    ropefall::ItemSpellView* card = ref.Get();
    if (!card || !card->GetGameObject()->ActiveSelf()) continue;
    // No wait is set here, so the cards are checked again on the next update.
    if (!card->IsCompleteOpen()) return;  // wait until every shown card has opened
    ropefall::CustomSelectButton* buy = card->buyBtn.Get();
    // The first card whose buy button is selectable is bought and ends the search. Until one is
    // found, the first shown card is remembered as the one to take by ad.
    if (buy && buy->IsSelect()) {
      card->OnBuyBtn();
      ++_cardsBought;
      _waitFrames = 2;
      return;
    }
    if (!byAd) byAd = card;
  }
  const bool freeAll = ropefall::PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign <= 0;
  if (freeAll && Shown(spells->getAllBtn.Get())) {
    spells->OnGetAllBtn();
  } else if (byAd) {
    byAd->OnBuyByAdsBtn();
  }
  // Set even when neither way was open, so the next attempt comes 30 frames later.
  _waitFrames = 30;
}

void PopupBot::AnswerResult() {
  ropefall::WinLosePopup* result = OpenPopup<ropefall::WinLosePopup>();
  // A result already claimed or revived is left alone, so no button is pressed twice while the
  // popup is still up.
  if (!result || result->Claimed() || result->SuccessfulRevive()) return;
  // A revive on offer is settled before the reward is looked at, and the free button is preferred
  // when it is shown.
  if (result->ReviveOffered() && Shown(result->objRevive.Get())) {
    if (!reviveOnDefeat)
      result->OnNoThanksBtn();
    else if (Shown(result->reviveFreeBtn.Get()))
      result->OnReviveFreeBtn();
    else
      result->OnReviveBtn();
    _waitFrames = 30;
    return;
  }
  if (Shown(result->objReward.Get())) {
    result->OnTapToContinueBtn();
    ++_continues;
    _waitFrames = 2;
  }
}

}  // namespace test
