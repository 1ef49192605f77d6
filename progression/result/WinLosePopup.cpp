/*
 * Carries a finished battle from its result to its payout. Init fixes the rewards and handles
 * stones and keys, then ShowResult, a second later, branches into a win, a revive offer or a plain
 * loss. The offer ends in a revive, a refusal or a timeout, and the last two lead to the reward
 * panel, where ClaimReward pays gold and experience and leaves the battle. Ads and tweens call
 * back late, so _reviveOpen, _claimed and successfulRevive decide whether an answer still counts.
 */
#include "progression/result/WinLosePopup.h"

#include <cmath>
#include <utility>

#include "battle/front/BattleController.h"
#include "battle/front/BattleSession.h"
#include "data/blessings/SOBlessingData.h"
#include "data/blessings/SOBlessingItem.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/heroes/SOHeroData.h"
#include "data/player/PlayerModel.h"
#include "data/profile/SOPersonalData.h"
#include "data/stats/BaseCharacterStats.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/anim/AnimationState.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "progression/chests/ChestShopData.h"
#include "progression/common/Ads.h"
#include "progression/common/PopupButtons.h"
#include "progression/offers/UnlockHeroPopup.h"
#include "progression/result/SOWinLoseData.h"
#include "progression/result/WinLoseRewards.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/effects/ItemMoveToDestinationSpawner.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/home/UIManager.h"
#include "ui/popups/GachaResultPopup.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

namespace {
constexpr float kContentDelay = 1;  // unscaled: the content shows 1 s after opening
constexpr float kRewardDelay = 1;   // game time: the reward panel after the result

BattleController* Battle() { return BattleController::Instance(); }
int CurrentWave() { return Battle() ? Battle()->CurrentWave() : 0; }
int TotalWave() { return Battle() ? Battle()->TotalWave() : 0; }

// Reads the stat sheet, while HeroStat below reads the battle hero; the gold bonus comes from the
// first and DesignDrop from the second. In both, a missing stat counts as 0.
float SheetInit(CharacterStatType type) {
  const auto& sheet = TotalStatInfo::statHero();
  auto it = sheet.find(type);
  return it == sheet.end() ? 0 : it->second.initValue;
}

float HeroStat(CharacterStatType type) {
  BaseCharacterStats& stats = BattleController::StatHero();
  return stats.Has(type) ? stats[type].initValue : 0;
}

void SetAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active) {
  for (const eng::Ref<eng::GameObject>& o : objects)
    if (o) o->SetActive(active);
}

void ShowIf(eng::Component* c, bool shown) {
  if (c) c->GetGameObject()->SetActive(shown);
}

eng::Vec3 PositionOf(const eng::Component* c) {
  return c ? c->GetTransform()->Position() : eng::Vec3{};
}
}  // namespace

// Copies the wiring only. Flags, reward amounts, spawned cells and running tweens belong to one
// showing of one popup, and a clone gets them from its own Init.
WinLosePopup::WinLosePopup(const WinLosePopup& other)
    : UIPopup(other),
      objLose(other.objLose),
      objWin(other.objWin),
      objRevive(other.objRevive),
      objReward(other.objReward),
      objContent(other.objContent),
      timeFill(other.timeFill),
      reviveBtn(other.reviveBtn),
      reviveFreeBtn(other.reviveFreeBtn),
      doubleRewardsBtn(other.doubleRewardsBtn),
      tapToContinueBtn(other.tapToContinueBtn),
      noThanksBtn(other.noThanksBtn),
      waveTxt(other.waveTxt),
      GoldTxt(other.GoldTxt),
      ExpTxt(other.ExpTxt),
      timeCanRevive(other.timeCanRevive),
      winAnim(other.winAnim),
      loseAnim(other.loseAnim),
      animNamePop(other.animNamePop),
      animNameIdle(other.animNameIdle),
      parentLstRwObj(other.parentLstRwObj),
      rewardCell(other.rewardCell),
      KeySilverObj(other.KeySilverObj),
      KeyGoldenObj(other.KeyGoldenObj),
      KeySilverTxt(other.KeySilverTxt),
      KeyGoldenTxt(other.KeyGoldenTxt),
      SOWinLoseData(other.SOWinLoseData) {}

// While this is true, Init offers the free revive and hides both ad buttons. Init asks before
// ShowResult calls LevelUp, so the buttons follow the progress held before this win.
bool WinLosePopup::offAds() const {
  return PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign <= 0;
}

int WinLosePopup::GetRewardGold(bool isWin) const {
  float buff = 0;
  // The blessing adds its buff only while it is in use; otherwise the buff is 0. Without a battle
  // the chapter falls back to 0.
  if (SOBlessingData* blessings = SOBlessingData::Instance())
    if (SOBlessingItem* gold = blessings->Gold(); gold && gold->IsUsing()) buff = gold->GetBuff();
  const int chapter = Battle() ? Battle()->CurrentLevelCampaign() : 0;
  return WinLoseRewards::Gold(chapter, PlayerModel::PlayerCampaignInfo().currentProcessChapter,
                              isWin, buff);
}

int WinLosePopup::GetRewardExp(bool isWin) const {
  const int chapter = Battle() ? Battle()->CurrentLevelCampaign() : 0;
  return WinLoseRewards::Exp(chapter, PlayerModel::PlayerCampaignInfo().currentProcessChapter,
                             isWin);
}

void WinLosePopup::Start() {
  Hook(reviveBtn.Get(), this, &WinLosePopup::OnReviveBtn);
  Hook(reviveFreeBtn.Get(), this, &WinLosePopup::OnReviveFreeBtn);
  Hook(doubleRewardsBtn.Get(), this, &WinLosePopup::OnDoubleRewardsBtn);
  Hook(tapToContinueBtn.Get(), this, &WinLosePopup::OnTapToContinueBtn);
  Hook(noThanksBtn.Get(), this, &WinLosePopup::OnNoThanksBtn);
}

// The content is hidden on the way out so that the next opening starts empty and waits for
// ShowResult to reveal it.
void WinLosePopup::OnDisable() { GameExtension::Hide(objContent.Get()); }

void WinLosePopup::OnApplicationQuit() {
  // A result left open without a revive is not offered for resuming.
  if (GetGameObject()->ActiveInHierarchy() && !successfulRevive)
    PlayerModel::PlayerCampaignProgressInfo().Reset();
}

void WinLosePopup::HidePanels() {
  SetAll(objLose, false);
  SetAll(objWin, false);
  GameExtension::Hide(objRevive.Get());
  GameExtension::Hide(objReward.Get());
}

// Starts a showing from scratch, since the same popup can be opened again. Tweens left from the
// last showing are killed first, or they would reveal panels or end a revive offer in the new one.
// It also grants a win's keys, so call it once per result.
void WinLosePopup::Init(bool isWin, bool canRevive) {
  _countdown.Kill();
  _wait.Kill();
  _isWin = isWin;
  _canRevive = canRevive;
  _reviveOpen = false;
  _claimed = false;
  // Counted from 0 and kept for the whole showing, so the key lookup and the analytics events use
  // one chapter; they add 1 where a count from 1 is needed.
  _chapter = Battle() ? Battle()->CurrentLevelCampaign() : 0;
  successfulRevive = false;
  // Both rewards are fixed here, before ShowResult calls LevelUp, because their formulas take the
  // player's current chapter progress as input.
  _rewardGoldCount = GetRewardGold(isWin);
  _rewardExpCount = GetRewardExp(isWin);
  HidePanels();
  // CurrentWave counts from 0: wave 4 of 20 is shown as 5/20.
  if (eng::Text* t = waveTxt.Get())
    t->SetText(std::to_string(CurrentWave() + 1) + "/" + std::to_string(TotalWave()));
  // The text shows the gold with the sheet's Gold stat applied, but _rewardGoldCount stays raw.
  // ClaimReward applies the stat itself, so storing the boosted amount would apply it twice.
  if (eng::Text* t = GoldTxt.Get())
    t->SetText("+" + FormatUtils::DefaultFloat(WinLoseRewards::GoldGranted(
                         _rewardGoldCount, SheetInit(CharacterStatType::Gold))));
  if (eng::Text* t = ExpTxt.Get()) t->SetText("+" + std::to_string(_rewardExpCount));
  Open();
  const bool adsOn = !offAds();
  ShowIf(doubleRewardsBtn.Get(), adsOn);
  ShowIf(reviveBtn.Get(), adsOn);
  ShowIf(reviveFreeBtn.Get(), !adsOn);
  SetDesignReward(isWin);
  SetKeyReward(isWin);
  // The loss is counted here, before any revive, so a battle that is then revived has counted as
  // well. OnCheckRCMPopup reads this count later.
  if (!isWin)
    if (BattleController* battle = Battle()) battle->UpdateLoseCount();
  eng::Ref<WinLosePopup> self = this;
  // Kept in _wait so that another Init can cancel it. The final true selects unscaled time, so the
  // content appears even if the game's time is stopped.
  _wait = eng::Tweens::DelayedCall(
      kContentDelay,
      [self] {
        if (WinLosePopup* me = self.Get()) me->ShowResult();
      },
      true);
}

void WinLosePopup::ShowResult() {
  GameExtension::Show(objContent.Get());
  eng::Ref<WinLosePopup> self = this;
  auto showReward = [self] {
    if (WinLosePopup* me = self.Get()) GameExtension::Show(me->objReward.Get());
  };
  if (_isWin) {
    AnalyticsService::LogEventsAPI("win_chap", {{"chap", _chapter + 1}});
    PlayAnimation(winAnim.Get(), AudioType::SFX_Win);
    SetAll(objWin, true);
    PlayerModel::PlayerCampaignInfo().LevelUp();
    _wait = eng::Tweens::DelayedCall(kRewardDelay, showReward);
    return;
  }
  PlayAnimation(loseAnim.Get(), AudioType::SFX_Lose);
  SetAll(objLose, true);
  // While a revive is on offer the reward panel stays hidden. It opens once the player refuses or
  // the countdown runs out.
  if (_canRevive) {
    GameExtension::Show(objRevive.Get());
    CountTimeRevive();
    return;
  }
  GameExtension::Show(objReward.Get());
  PlayerModel::PlayerCampaignProgressInfo().Reset();
  LogLose();
}

void WinLosePopup::LogLose() const {
  AnalyticsService::LogEventsAPI("lose_chap",
                                 {{"chap", _chapter + 1}, {"wave", CurrentWave() + 1}});
}

// Plays the pop once and then loops the idle. Tracks and pose are cleared first, so nothing of an
// earlier showing is left in the skeleton. The callback fires after this method returns, so it
// owns copies of the view reference and the idle name. The sound plays even without a view.
void WinLosePopup::PlayAnimation(eng::SkeletonGraphic* view, AudioType sound) {
  if (view) {
    view->ClearTracks();
    view->GetSkeleton().SetToSetupPose();
    if (std::shared_ptr<eng::TrackEntry> pop = view->SetAnimation(0, animNamePop, false)) {
      eng::Ref<eng::SkeletonGraphic> ref = view;
      const std::string idle = animNameIdle;
      pop->OnComplete([ref, idle](eng::TrackEntry&) {
        if (eng::SkeletonGraphic* v = ref.Get()) v->SetAnimation(0, idle, true);
      });
    }
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(sound);
}

// Returns the last showing's cells to the pool, works out the number of stones from the waves, the
// Magician set and DesignDrop, and shows one cell per rolled record. Without equipment data
// amountDesignReward is still set, but nothing is rolled.
void WinLosePopup::SetDesignReward(bool isWin) {
  for (const eng::Ref<eng::GameObject>& cell : lstGachaRw)
    if (cell) QelPool::DeSpawn(cell.Get());
  lstGachaRw.clear();
  SOEquipmentData* equipment = SOEquipmentData::Instance();
  const bool magician = equipment && equipment->IsEnoughSet(EquipmentSetType::Magician);
  amountDesignReward = WinLoseRewards::DesignStones(isWin, TotalWave(), CurrentWave(), magician,
                                                    HeroStat(CharacterStatType::DesignDrop));
  if (!equipment) {
    eng::Log::Error("WinLose", "no equipment data: " + std::to_string(amountDesignReward) +
                                   " stones cannot be granted");
    return;
  }
  for (const auto& record : equipment->ResultGachaDesign(amountDesignReward)) {
    if (!record) continue;
    GachaItemView* cell = QelPool::Spawn(rewardCell.Get(), parentLstRwObj.Get());
    // A record that gets no cell is only missing from the display; the roll has already happened.
    if (!cell) continue;
    cell->Init(*record, false);
    // A pooled cell may still carry a scale from its last use.
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    lstGachaRw.emplace_back(cell->GetGameObject());
  }
}

// Keys are added to the chest data right here, not in ClaimReward. They do not depend on how the
// popup is left, the double reward does not touch them, and each Init of a win adds them again.
void WinLosePopup::SetKeyReward(bool isWin) {
  if (!isWin) return;
  // The class name has to be qualified because the member SOWinLoseData hides it.
  const ::ropefall::SOWinLoseData* table = SOWinLoseData.Get();
  // The table counts chapters from 1, so _chapter 0 looks up chapter 1.
  const KeyStatConfigs* keys = table ? table->GetKeyStatConfig(_chapter + 1) : nullptr;
  if (!keys) {
    GameExtension::Hide(KeySilverObj.Get());
    GameExtension::Hide(KeyGoldenObj.Get());
    return;
  }
  // An amount of 0 hides that key; its text is written all the same.
  if (eng::GameObject* o = KeySilverObj.Get()) o->SetActive(keys->amountKeySilver > 0);
  if (eng::GameObject* o = KeyGoldenObj.Get()) o->SetActive(keys->amountKeyGolden > 0);
  if (eng::Text* t = KeyGoldenTxt.Get()) t->SetText("+" + std::to_string(keys->amountKeyGolden));
  if (eng::Text* t = KeySilverTxt.Get()) t->SetText("+" + std::to_string(keys->amountKeySilver));
  ChestShopData* chests = ChestShopData::Instance();
  if (!chests) {
    eng::Log::Error("WinLose", "no chest data: the chapter's keys cannot be granted");
    return;
  }
  chests->AddKey(ChestType::GoldenChest, keys->amountKeyGolden);
  chests->AddKey(ChestType::SilverChest, keys->amountKeySilver);
}

// One tween from 1 to 0 drives everything: the value is the fill amount, and the value times
// kReviveSeconds is the time left. _reviveOpen is true exactly as long as the offer can be taken.
void WinLosePopup::CountTimeRevive() {
  _countdown.Kill();
  _reviveOpen = true;
  eng::Ref<WinLosePopup> self = this;
  // Shared because the tween holds its own copy of step, and the last tick has to survive between
  // calls. Starting at 9 keeps the sound silent until less than 9 seconds are left.
  auto lastTick = std::make_shared<float>(9);
  auto step = [self, lastTick](float value) {
    WinLosePopup* me = self.Get();
    if (!me) return;
    if (eng::Image* fill = me->timeFill.Get()) fill->SetFillAmount(value);
    const float seconds = value * kReviveSeconds;
    if (eng::Text* t = me->timeCanRevive.Get()) t->SetText(FormatUtils::Format(seconds, "F0"));
    // Plays once per whole second crossed. After a tick at 5.2, a value of 4.9 plays because 4 is
    // below 5; 4.5 is then silent, since 4.9 has the same floor.
    if (std::floor(seconds) < std::floor(*lastTick)) {
      if (AudioManager* audio = AudioManager::Instance())
        audio->PlayAudio(AudioType::SFX_ReviveTime);
      *lastTick = seconds;
    }
  };
  // Paints the full bar and time at once, before the tween's first update.
  step(1);
  _countdown = eng::Tweens::Float(1, 0, kReviveSeconds, step)
                   .SetEase(eng::Ease::Linear)
                   .SetTarget(this)
                   .OnComplete([self] {
                     WinLosePopup* me = self.Get();
                     if (!me) return;
                     // Closed before anything else, so a revive ad that ends after this point is
                     // refused by OnRevive.
                     me->_reviveOpen = false;
                     GameExtension::Hide(me->objRevive.Get());
                     PlayerModel::PlayerCampaignProgressInfo().Reset();
                     me->_wait = eng::Tweens::DelayedCall(kRewardDelay, [self] {
                       if (WinLosePopup* m = self.Get()) GameExtension::Show(m->objReward.Get());
                     });
                   });
}

void WinLosePopup::OnReviveBtn() {
  // Checked here and again in OnRevive, because the offer can end between the tap and the ad's
  // answer.
  if (!_reviveOpen) return;
  ShowRewarded(this, "revive", Bound(this, &WinLosePopup::OnRevive));
}

void WinLosePopup::Update() {
  // The countdown waits while an ad is on screen: a revive ad longer than the countdown would
  // otherwise always come back too late. An ad closed early never calls back, so the ad
  // manager's on-screen flag decides, not the ad's answer.
  if (!_reviveOpen || !_countdown.IsActive()) return;
  if (AdsManager::isOnShowAd)
    _countdown.Pause();
  else
    _countdown.Play();
}

void WinLosePopup::OnReviveFreeBtn() { OnRevive(); }

void WinLosePopup::OnRevive() {
  // Only while the offer stands: an ad that ends after the countdown ran out revives nothing.
  if (!_reviveOpen || _claimed || successfulRevive) return;
  _reviveOpen = false;
  _countdown.Kill();
  // Besides blocking a second revive, this flag makes the claim buttons do nothing and keeps
  // OnApplicationQuit from resetting the saved progress.
  successfulRevive = true;
  HidePanels();
  // Remembered before closing. If another battle has begun by the time the popup is closed, the
  // session no longer matches and no hero is revived in it.
  const uint64_t session = BattleSession::Current();
  OnClose([session] {
    if (BattleSession::Still(session)) GameSignal::Battle().OnReviveHero.Dispatch(true, 2);
  });
  AnalyticsService::LogEventsAPI(
      "revive", {{"wave", std::to_string(CurrentWave() + 1) + "_" + std::to_string(_chapter + 1)}});
}

void WinLosePopup::OnNoThanksBtn() {
  if (!_reviveOpen) return;
  _reviveOpen = false;
  // Stopped so that the countdown's end does not run after the refusal and show the reward panel a
  // second time.
  _countdown.Kill();
  GameExtension::Hide(objRevive.Get());
  GameExtension::Show(objReward.Get());
  LogLose();
}

void WinLosePopup::OnDoubleRewardsBtn() {
  if (_claimed || successfulRevive) return;
  eng::Ref<WinLosePopup> self = this;
  ShowRewarded(this, "x2_reward", [self] {
    WinLosePopup* me = self.Get();
    // Tested again after the ad, since the player may have claimed, revived or lost the popup in
    // the meantime.
    if (!me || me->_claimed || me->successfulRevive) return;
    // The raw amount is doubled and the Gold stat is applied afterwards in ClaimReward, so a raw
    // 100 goes in as 200. Stones and keys were settled in Init and stay single.
    me->_rewardGoldCount *= 2;
    me->_rewardExpCount *= 2;
    me->ClaimReward();
  });
}

void WinLosePopup::OnTapToContinueBtn() {
  if (_claimed || successfulRevive) return;
  ShowInterstitial();
  ClaimReward();
}

// Pays once and leaves the battle. _claimed is set before anything else, so a second tap or a late
// ad cannot pay again. The payment itself is deferred until the curtain covers the screen, or runs
// at once when there is no curtain.
void WinLosePopup::ClaimReward() {
  if (_claimed) return;
  _claimed = true;
  _reviveOpen = false;
  _countdown.Kill();
  // Amounts and start positions are copied now because grant runs later, when the popup may be
  // closed or set up for another result. That is also why grant does not capture this.
  const float gold =
      WinLoseRewards::GoldGranted(_rewardGoldCount, SheetInit(CharacterStatType::Gold));
  const float exp = static_cast<float>(_rewardExpCount);
  const eng::Vec3 goldFrom = PositionOf(GoldTxt.Get());
  const eng::Vec3 expFrom = PositionOf(ExpTxt.Get());
  auto grant = [gold, exp, goldFrom, expFrom] {
    FloatVar& playerGold = PlayerModel::PlayerGold();
    playerGold.SetValue(playerGold.Value() + gold);
    if (SOPersonalData* profile = SOPersonalData::Instance())
      profile->PlayerPersonal().UpdateExp(exp);
    else
      eng::Log::Error("WinLose", "no profile data: the experience cannot be granted");
    ItemMoveToDestinationSpawner::SpawnItems(SpawnItemType::Gold, goldFrom);
    ItemMoveToDestinationSpawner::SpawnItems(SpawnItemType::Exp, expFrom);
  };
  // The battle ends before the payout. If the reached chapter unlocks a hero, grant is handed to
  // that hero's popup, which then decides when to pay; otherwise it runs immediately.
  auto covered = [grant] {
    GameSignal::Battle().OnEndBattle.Dispatch();
    SOHeroData* heroes = SOHeroData::Instance();
    SOHeroUnitInfo* hero =
        heroes
            ? heroes->UpdateHeroByChapter(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign)
            : nullptr;
    if (!hero) {
      grant();
      return;
    }
    UIPopup::OpenViewAsync<UnlockHeroPopup>(
        [hero, grant](UnlockHeroPopup* p) { p->Init(hero, grant); });
  };
  HidePanels();
  // A static function, so the close callback needs no living popup.
  OnClose(&WinLosePopup::OnCheckRCMPopup);
  UIManager* ui = UIManager::Instance();
  if (LoadingBlackPanel* curtain = ui ? ui->LoadingblackPanel() : nullptr)
    curtain->ShowLoading(covered, true);
  else
    covered();
}

// True at 3, 6, 9 and so on. The test for more than 0 is needed because 0 % 3 is also 0 and would
// make the offer before any loss.
bool WinLosePopup::ShowsLossOffer(int loseCount) { return loseCount > 0 && loseCount % 3 == 0; }

void WinLosePopup::OnCheckRCMPopup() {
  BattleController* battle = Battle();
  // Without a battle the count reads as 0, which makes no offer.
  if (ShowsLossOffer(battle ? battle->LoseCount() : 0))
    if (UIManager* ui = UIManager::Instance()) ui->TryShowLosePopup();
}

// The object references not marked Required() are null-checked where they are used above, so keep
// those checks when changing the code. The state of a showing, such as _claimed or _chapter, is
// left out because Init sets it.
void WinLosePopup::Reflect(eng::TypeBuilder<WinLosePopup>& t) {
  t.Base<UIPopup>();
  t.Field("objLose", &WinLosePopup::objLose);
  t.Field("objWin", &WinLosePopup::objWin);
  t.Field("objRevive", &WinLosePopup::objRevive).Required();
  t.Field("objReward", &WinLosePopup::objReward).Required();
  t.Field("objContent", &WinLosePopup::objContent).Required();
  t.Field("timeFill", &WinLosePopup::timeFill);
  t.Field("reviveBtn", &WinLosePopup::reviveBtn).Required();
  t.Field("reviveFreeBtn", &WinLosePopup::reviveFreeBtn).Required();
  t.Field("doubleRewardsBtn", &WinLosePopup::doubleRewardsBtn).Required();
  t.Field("tapToContinueBtn", &WinLosePopup::tapToContinueBtn).Required();
  t.Field("noThanksBtn", &WinLosePopup::noThanksBtn).Required();
  t.Field("waveTxt", &WinLosePopup::waveTxt);
  t.Field("GoldTxt", &WinLosePopup::GoldTxt);
  t.Field("ExpTxt", &WinLosePopup::ExpTxt);
  t.Field("timeCanRevive", &WinLosePopup::timeCanRevive);
  t.Field("winAnim", &WinLosePopup::winAnim);
  t.Field("loseAnim", &WinLosePopup::loseAnim);
  t.Field("animNamePop", &WinLosePopup::animNamePop);
  t.Field("animNameIdle", &WinLosePopup::animNameIdle);
  t.Field("parentLstRwObj", &WinLosePopup::parentLstRwObj).Required();
  t.Field("rewardCell", &WinLosePopup::rewardCell).Required();
  t.Field("KeySilverObj", &WinLosePopup::KeySilverObj);
  t.Field("KeyGoldenObj", &WinLosePopup::KeyGoldenObj);
  t.Field("KeySilverTxt", &WinLosePopup::KeySilverTxt);
  t.Field("KeyGoldenTxt", &WinLosePopup::KeyGoldenTxt);
  t.Field("SOWinLoseData", &WinLosePopup::SOWinLoseData).Required();
}

ENG_REGISTER_TYPE(WinLosePopup);
ROPEFALL_REGISTER_POPUP(WinLosePopup);

}  // namespace ropefall
