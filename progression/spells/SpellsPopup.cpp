/*
 * Runs the spell choice from opening to closing. Init resets the choice and RefreshListSpell deals
 * an offer to the cards, as the refresh buttons also do. A single claim arrives by signal in
 * OnClaimSpell, which shuts the buttons, and the card's animation then ends in ActionClaimed;
 * claim-all sends no signal and calls ActionClaimed directly. That method deals another offer or
 * closes the popup and sends SpellsDone. _offerClaimed marks the current offer as taken,
 * _choiceFinished the whole choice as over.
 */
#include "progression/spells/SpellsPopup.h"

#include <utility>

#include "battle/front/BattleController.h"
#include "battle/front/BattleSession.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/front/GamePuzzleFront.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOSpells.h"
#include "data/stats/BaseCharacterStats.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/random/RandomUtils.h"
#include "foundation/signals/GameSignal.h"
#include "progression/common/Ads.h"
#include "progression/common/PopupButtons.h"
#include "progression/pause/PausePopup.h"
#include "progression/spells/ItemSpellView.h"
#include "progression/tutorial/TutorialBeginTheGame.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

namespace {
constexpr int kTitleSize = 50;
constexpr int kBossTitleSize = 43;
// Below this many balls claim-all is offered whatever the cards cost.
constexpr int kGetAllBelowBalls = 100;

bool NoChapterCleared() { return PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign <= 0; }

bool IsBossMode() {
  BattleController* battle = BattleController::Instance();
  return battle && battle->currentModeType() == BattleModeType::BossBattleMode;
}

std::string BossTitle(int left, int max) {
  return "SELECT A NEW SKILL(" + std::to_string(left) + "/" + std::to_string(max) + ")";
}

void ShowIf(eng::Component* c, bool shown) {
  if (c) c->GetGameObject()->SetActive(shown);
}
}  // namespace

SpellsPopup::SpellsPopup(const SpellsPopup& other)
    : UIPopup(other),
      itemSpellViews(other.itemSpellViews),
      getAllBtn(other.getAllBtn),
      refreshBtn(other.refreshBtn),
      refreshFreeBtn(other.refreshFreeBtn),
      refreshByAdsBtn(other.refreshByAdsBtn),
      PauseBtn(other.PauseBtn),
      titleText(other.titleText),
      refreshText(other.refreshText),
      refreshFreeText(other.refreshFreeText),
      IconAdsGetAllImg(other.IconAdsGetAllImg) {}

// With 99 balls the answer is true at any price. With 120 balls, prices of 80 and 110 pass, while
// 80 and 130 do not, since every card must then be affordable by itself; the prices are not added
// up.
bool SpellsPopup::CanGetAll(int balls, const std::vector<int>& prices) {
  if (balls < kGetAllBelowBalls) return true;
  for (int price : prices)
    if (price > balls) return false;
  return true;
}

// Stops at the size of the offer, so a card left out of a short offer does not count with the
// price it kept from an earlier one.
std::vector<ItemSpellView*> SpellsPopup::ShownCards() const {
  std::vector<ItemSpellView*> cards;
  for (size_t i = 0; i < itemSpellViews.size() && i < _spellItems.size(); ++i)
    if (ItemSpellView* card = itemSpellViews[i].Get()) cards.push_back(card);
  return cards;
}

// Reads the prices the cards stored, so it gives the right answer once Init has run on the cards
// of the offer.
bool SpellsPopup::canGetAll() const {
  std::vector<int> prices;
  for (ItemSpellView* card : ShownCards()) prices.push_back(card->PriceBall());
  return CanGetAll(GamePuzzleFront::TotalBallPuzzle(), prices);
}

int SpellsPopup::maxBossSpellPicks() const {
  BattleController* battle = BattleController::Instance();
  const BossBattleInfo* boss = battle ? battle->bossBattleInfo() : nullptr;
  return boss ? boss->maxBossSpellPicks : 0;
}

// The index counts within ShownCards. A result of 0 means the first card is affordable or that
// none is, so a caller who must know which has to check the price.
int SpellsPopup::GetIndexSpellCanOwn() const {
  const int balls = GamePuzzleFront::TotalBallPuzzle();
  const std::vector<ItemSpellView*> cards = ShownCards();
  for (size_t i = 0; i < cards.size(); ++i)
    if (cards[i]->PriceBall() <= balls) return static_cast<int>(i);
  return 0;
}

// The stat is cut to a whole number, 2.9 giving 2. It is read on creation and at each battle's
// start, not in Init, so rerolls spent in one choice stay spent for the rest of the battle.
void SpellsPopup::ReadFreeRerolls() {
  const auto& sheet = TotalStatInfo::statHero();
  auto it = sheet.find(CharacterStatType::FreeSkillRerollOnChap);
  freeRerollCount = it == sheet.end() ? 0 : static_cast<int>(it->second.initValue);
}

void SpellsPopup::OnCreate() {
  UIPopup::OnCreate();
  ReadFreeRerolls();
}

void SpellsPopup::Start() {
  Hook(getAllBtn.Get(), this, &SpellsPopup::OnGetAllBtn);
  Hook(refreshBtn.Get(), this, &SpellsPopup::OnRefreshBtn);
  Hook(refreshFreeBtn.Get(), this, &SpellsPopup::OnRefreshFreeBtn);
  Hook(refreshByAdsBtn.Get(), this, &SpellsPopup::OnRefreshByAdsBtn);
  Hook(PauseBtn.Get(), this, &SpellsPopup::OnPauseBtn);
  if (TutorialBeginTheGame* tutorial = TutorialBeginTheGame::Existing())
    tutorial->SpellsPopupTutorial = this;
  // Held until OnDestroy, unlike the claim listener, which follows enable and disable: a closed
  // popup must still hear a battle begin to renew its free rerolls.
  GameSignal::Battle().OnBeginBattle.AddListener(this, &SpellsPopup::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.AddListener(this, &SpellsPopup::OnEndBattle);
}

void SpellsPopup::OnDestroy() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &SpellsPopup::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &SpellsPopup::OnEndBattle);
}

void SpellsPopup::OnEnable() {
  GameSignal::Spell().OnClaimSpell.AddListener(this, &SpellsPopup::OnClaimSpell);
}

void SpellsPopup::OnDisable() {
  GameSignal::Spell().OnClaimSpell.RemoveListener(this, &SpellsPopup::OnClaimSpell);
}

void SpellsPopup::OnBeginBattle() { ReadFreeRerolls(); }

// Marks the choice finished before closing, so a claim animation that ends late finds
// ActionClaimed returning at once, with no new offer and no SpellsDone for a battle that is over.
void SpellsPopup::OnEndBattle() {
  if (!GetGameObject()->ActiveSelf()) return;
  _choiceFinished = true;
  OnStop();
  Close();
}

void SpellsPopup::Init() {
  ShowInterstitial();
  _choiceFinished = false;
  SOSpells* spells = BattleController::SpellUsing();
  // The refresh price starts from its base at each opening; the increases from refreshing last for
  // one choice.
  _priceBallRefresh = spells ? spells->priceBallRefreshBase : 0;
  // Until a chapter is cleared, claim-all is free and the refresh by ad is not offered, so the ad
  // button and the ad icon are both hidden.
  const bool adsOn = !NoChapterCleared();
  ShowIf(refreshByAdsBtn.Get(), adsOn);
  ShowIf(IconAdsGetAllImg.Get(), adsOn);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_OpenSpells);
  if (IsBossMode()) {
    // Set before the title is built, which shows the picks left over the maximum, such as 3/3.
    currentBossSpellPicks = maxBossSpellPicks();
    RefreshListSpell(BossTitle(currentBossSpellPicks, maxBossSpellPicks()), kBossTitleSize);
  } else {
    RefreshListSpell(kTitle, kTitleSize);
  }
}

// Deals a new offer and redraws all that depends on it. Callers change the refresh price and the
// free reroll count beforehand, because the texts and buttons are set from them here. The ad
// refresh button is not touched, so once hidden it stays hidden until the next Init.
void SpellsPopup::RefreshListSpell(const std::string& title, int size) {
  if (eng::Text* t = titleText.Get()) {
    t->SetText(title);
    t->SetFontSize(size);
  }
  // One of the two refresh buttons shows at a time: the free one while rerolls remain, then the
  // paid one.
  ShowIf(refreshFreeBtn.Get(), freeRerollCount > 0);
  ShowIf(refreshBtn.Get(), freeRerollCount <= 0);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayVibrate(0.5f, 0.5f);
  const int balls = GamePuzzleFront::TotalBallPuzzle();
  if (CustomSelectButton* b = refreshBtn.Get()) b->SetIsSelect(balls >= _priceBallRefresh);
  SOSpells* spells = BattleController::SpellUsing();
  _spellItems = spells ? spells->ShowCollect() : std::vector<SOBaseSpellItem*>();
  // Opens the new offer to claims; without this the mark left by the last claim would stand.
  _offerClaimed = false;
  // An offer of fewer spells than cards shows the cards it has.
  for (size_t i = 0; i < itemSpellViews.size(); ++i) {
    ItemSpellView* card = itemSpellViews[i].Get();
    if (!card) continue;
    const bool shown = i < _spellItems.size() && _spellItems[i];
    card->GetGameObject()->SetActive(shown);
    if (shown)
      card->Init(static_cast<int>(i), _spellItems[i], Bound(this, &SpellsPopup::ActionClaimed));
  }
  if (eng::Text* t = refreshText.Get()) {
    t->SetText("Refresh <sprite index=0> " + std::to_string(_priceBallRefresh));
    t->SetColor(balls < _priceBallRefresh ? eng::Color{1, 0, 0, 1} : eng::Color::White());
  }
  if (eng::Text* t = refreshFreeText.Get())
    t->SetText("Free reroll (" + std::to_string(freeRerollCount) + ")");
  // Comes after the cards' Init calls, since canGetAll reads the prices they set.
  ShowIf(getAllBtn.Get(), canGetAll());
}

// Shuts the offer while the claim animation plays, so that no refresh can replace the cards under
// it. The next RefreshListSpell brings the buttons back, except the ad refresh.
void SpellsPopup::OnClaimSpell(int) {
  _offerClaimed = true;
  ShowIf(getAllBtn.Get(), false);
  ShowIf(refreshBtn.Get(), false);
  ShowIf(refreshFreeBtn.Get(), false);
  ShowIf(refreshByAdsBtn.Get(), false);
}

// Decides what follows a claim: the next boss pick, an extra offer, or the end. Claim-all counts
// as one claim here, however many spells it gave.
void SpellsPopup::ActionClaimed() {
  if (_choiceFinished) return;
  // With 3 picks, the first claim leaves 2 and the second leaves 1, each dealing a new offer; the
  // third finds 1 and goes on to the extra roll below.
  if (IsBossMode() && currentBossSpellPicks >= 2) {
    --currentBossSpellPicks;
    RefreshListSpell(BossTitle(currentBossSpellPicks, maxBossSpellPicks()), kBossTitleSize);
    return;
  }
  BaseCharacterStats& stats = BattleController::StatHero();
  const float extra = stats.Has(CharacterStatType::ExtraSelectSkill)
                          ? stats[CharacterStatType::ExtraSelectSkill].initValue
                          : 0;
  // A stat of 0.25 gives an extra offer about one time in four. The claim in that offer comes back
  // here and rolls again, so extras can follow one another.
  if (RandomUtils::ValueBelowOne() < extra) {
    RefreshListSpell(kExtraTitle, kTitleSize);
    return;
  }
  _choiceFinished = true;
  // Taken before the closing animation starts. If the battle has changed by the time it ends,
  // SpellsDone is not sent, so a later battle does not receive it.
  const uint64_t session = BattleSession::Current();
  OnClose([session] {
    if (BattleSession::Still(session)) GameSignal::Battle().SpellsDone.Dispatch();
  });
}

void SpellsPopup::OnGetAllBtn() {
  if (!CanClaim()) return;
  if (NoChapterCleared()) {
    ClaimGetAll();
    return;
  }
  ShowRewarded(this, "buy_all_spell_ads", Bound(this, &SpellsPopup::ClaimGetAll));
}

void SpellsPopup::ClaimGetAll() {
  // Checked again because an ad may have played since the tap, and the offer may have been claimed
  // meanwhile.
  if (!CanClaim()) return;
  const std::vector<ItemSpellView*> cards = ShownCards();
  for (ItemSpellView* card : cards)
    if (card->_claimed()) return;
  // ClaimParent sends no claim signal, so OnClaimSpell does not run and the mark is set by hand.
  _offerClaimed = true;
  // Gathered while claiming and logged at the end, because ActionClaimed may deal new spells to
  // these cards.
  std::string types;
  for (ItemSpellView* card : cards) {
    card->ClaimParent();
    if (SOBaseSpellItem* spell = card->SoBaseSpellItem()) {
      if (!types.empty()) types += ",";
      types += eng::EnumName(spell->spellType);
    }
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_ClaimSpell);
  ActionClaimed();
  AnalyticsService::LogEventsAPI("spells_claim_all_ads", {{"type", types}});
}

void SpellsPopup::OnRefreshBtn() {
  CustomSelectButton* b = refreshBtn.Get();
  if (!b || !b->IsSelect() || !CanClaim()) return;
  AnalyticsService::LogEventsAPI("refresh_spell_normal");
  // Pays the price shown, then raises it for next time: with a base of 20 and a step of 10, the
  // first refresh costs 20 and the second 30.
  GamePuzzleFront::UseBall(_priceBallRefresh);
  if (SOSpells* spells = BattleController::SpellUsing())
    _priceBallRefresh += spells->priceBallRefreshEachTimeAdd;
  RefreshListSpell(kTitle, kTitleSize);
  b->SetIsSelect(GamePuzzleFront::TotalBallPuzzle() >= _priceBallRefresh);
}

void SpellsPopup::OnRefreshFreeBtn() {
  if (freeRerollCount <= 0 || !CanClaim()) return;
  // Lowered before redrawing, so the last free reroll already brings up the paid button. The ball
  // price does not rise.
  --freeRerollCount;
  RefreshListSpell(kTitle, kTitleSize);
}

void SpellsPopup::OnRefreshByAdsBtn() {
  if (!CanClaim()) return;
  eng::Ref<SpellsPopup> self = this;
  ShowRewarded(this, "refresg_spell_ads", [self] {
    SpellsPopup* me = self.Get();
    // The choice may have been claimed or ended while the ad played; the offer is then left as it
    // is.
    if (!me || !me->CanClaim()) return;
    if (SOSpells* spells = BattleController::SpellUsing())
      me->_priceBallRefresh += spells->priceBallRefreshEachTimeAdd;
    me->RefreshListSpell(kTitle, kTitleSize);
    // Allows one refresh by ad for each opening, as Init is what shows the button again.
    ShowIf(me->refreshByAdsBtn.Get(), false);
    AnalyticsService::LogEventsAPI("refresh_spell_ads");
  });
}

void SpellsPopup::OnPauseBtn() {
  UIPopup::OpenViewAsync<PausePopup>([](PausePopup* p) { p->ShowView(); });
}

// The copy constructor carries over these same fields; the state of a choice is in neither,
// because Init and OnCreate set it up.
void SpellsPopup::Reflect(eng::TypeBuilder<SpellsPopup>& t) {
  t.Base<UIPopup>();
  t.Field("itemSpellViews", &SpellsPopup::itemSpellViews).MinCount(1);
  t.Field("getAllBtn", &SpellsPopup::getAllBtn).Required();
  t.Field("refreshBtn", &SpellsPopup::refreshBtn).Required();
  t.Field("refreshFreeBtn", &SpellsPopup::refreshFreeBtn).Required();
  t.Field("refreshByAdsBtn", &SpellsPopup::refreshByAdsBtn).Required();
  t.Field("PauseBtn", &SpellsPopup::PauseBtn);
  t.Field("titleText", &SpellsPopup::titleText);
  t.Field("refreshText", &SpellsPopup::refreshText);
  t.Field("refreshFreeText", &SpellsPopup::refreshFreeText);
  t.Field("IconAdsGetAllImg", &SpellsPopup::IconAdsGetAllImg);
}

ENG_REGISTER_TYPE(SpellsPopup);
ROPEFALL_REGISTER_POPUP(SpellsPopup);

}  // namespace ropefall
