/*
 * Leads the player through the menu tutorials, with one routine at a time. The end of a battle
 * picks at most one tutorial by priority, and StartTutorial replaces whatever is running. For each
 * step the routine waits until the target widget is registered, points the spotlight and the hand
 * at it, and waits until the step is marked complete. Some targets then need a further wait before
 * the next step. A tutorial is saved as done only after its last step.
 */
#include "progression/tutorial/TutorialController.h"

#include <limits>

#include "data/heroes/SOHeroData.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "data/player/PlayerStatUpgradeTreeInfo.h"
#include "data/profile/SOPersonalData.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "progression/chests/ChestShopData.h"
#include "progression/focus/FocusItem.h"
#include "progression/focus/TutorialArrow.h"
#include "progression/tutorial/TutorialData.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/popups/UIPopup.h"
#include "ui/unlocks/NotifyHandler.h"

namespace ropefall {

namespace {
constexpr float kAfterBattleDelay = 0.25f;
constexpr float kFirstGameDelay = 0.1f;
constexpr float kAfterStep = 0.35f;
constexpr float kTabSettle = 0.2f;

// Without the chest data there is no chest section to lead the player to.
bool CanShowChest() {
  const ChestShopData* chests = ChestShopData::Instance();
  return chests && chests->CanShowChest();
}

void LogTutorial(const char* event, TutorialType type) {
  AnalyticsService::LogEventsAPI(event, AnalyticsParams{{"type", eng::EnumName(type)}});
}
}  // namespace

// Copies the authored references only, so a clone does not take over the running routine.
TutorialController::TutorialController(const TutorialController& other)
    : SceneObjectSingleton(other),
      tutorials(other.tutorials),
      focusItem(other.focusItem),
      tutorialArrow(other.tutorialArrow) {}

// The first match in list order wins, and references that give no asset are skipped.
TutorialData* TutorialController::Tutorial(TutorialType type) const {
  for (const eng::AssetRef<TutorialData>& ref : tutorials)
    if (TutorialData* data = ref.Get(); data && data->tutorialType == type) return data;
  return nullptr;
}

bool TutorialController::CheckTutorial(TutorialType type) {
  TutorialData* data = Tutorial(type);
  // A tutorial missing from the list counts as done, so callers that test for an unfinished one do
  // not try to start it.
  return !data || data->IsComplete();
}

void TutorialController::StartTutorial(TutorialType type, float delay) {
  std::shared_ptr<TutorialData> found;
  for (const eng::AssetRef<TutorialData>& ref : tutorials)
    if (std::shared_ptr<TutorialData> data = ref.Shared(); data && data->tutorialType == type) {
      found = data;
      break;
    }
  // A roll made before this start must not satisfy the chest step of the new run. The flag is
  // cleared even when the start is refused below.
  _isRollEquipmentDone = false;
  // Returns before StopRoutine, so asking for a missing or finished tutorial leaves the running
  // one alone.
  if (!found || found->IsComplete()) return;
  // The spotlight and the hand stay where they are until the new steps move them.
  StopRoutine(_routine);
  _routine = StartRoutine(IERunTutorial(found, delay));
  LogTutorial("tutorial_start", type);
}

eng::Routine TutorialController::IERunTutorial(std::shared_ptr<TutorialData> tutorial,
                                               float delay) {
  // Set before the waits, so the tutorial already counts as running while the delay passes or a
  // popup is open.
  _tutIsRunning = true;
  co_await eng::WaitSeconds(delay);
  auto noPopup = [] { return !UIPopup::IsPopupOn(); };
  // Popups hold back only the start; the steps themselves do not check for them.
  co_await eng::WaitUntil(noPopup);
  for (TutorialStep& stepInfo : tutorial->stepInfos) {
    const DestinationType target = stepInfo.destinationType;
    auto registered = [target] { return DestinationPoint::HasDestination(target); };
    // The target may belong to a screen that is not open yet, so its rectangle is looked up only
    // once it has registered.
    co_await eng::WaitUntil(registered);
    // Gives the other rows time to register their tabs before the newest one is chosen.
    if (target == DestinationType::FirstUpgradeTab) co_await eng::WaitSeconds(kTabSettle);
    // The upgrade tree registers one tab per row it shows: the newest row is the one to open.
    const int index =
        target == DestinationType::FirstUpgradeTab
            ? DestinationPoint::IndexDestination(target, std::numeric_limits<int>::max())
            : 0;
    eng::RectTransform* rect = DestinationPoint::RectDestination(target, index);
    // Shares the asset's ownership, so the widgets may hold the step after the routine ends.
    std::shared_ptr<TutorialStep> step(tutorial, &stepInfo);
    // Each step either shows or hides both widgets. Without the hiding, a spotlight or hand from
    // an earlier step or a replaced tutorial would stay on screen.
    if (FocusItem* focus = focusItem.Get()) {
      if (stepInfo.isFocusItem)
        focus->ShowView(rect, step);
      else
        focus->Hide();
    }
    if (TutorialArrow* hand = tutorialArrow.Get()) {
      if (stepInfo.isHand)
        hand->ShowViews(rect, step);
      else
        hand->Hide();
    }
    auto done = [step] { return step->Complete(); };
    co_await eng::WaitUntil(done);
    switch (target) {
      case DestinationType::ShopTab:
        // Sent only after the tab step is complete; the pause then gives the shop time to move
        // before the next target is looked up.
        GameSignal::UI().OnGoToChestPack.Dispatch();
        co_await eng::WaitSeconds(kTabSettle);
        break;
      case DestinationType::EquipTab:
        co_await eng::WaitSeconds(kTabSettle);
        break;
      // Completing the step is not enough here: the routine also waits for the roll flag that
      // StartTutorial cleared.
      case DestinationType::SliverChestBtn: {
        eng::Ref<TutorialController> self = this;
        auto rolled = [self] { return self && self->_isRollEquipmentDone; };
        co_await eng::WaitUntil(rolled);
        break;
      }
      default:
        break;
    }
    co_await eng::WaitSeconds(kAfterStep);
  }
  _tutIsRunning = false;
  // Reached only after the last step, so a run replaced halfway leaves its tutorial unfinished and
  // open to a later start.
  tutorial->SetComplete();
  LogTutorial("tutorial_complete", tutorial->tutorialType);
  _routine = eng::RoutineHandle();
}

// The controller may be gone by the time the call comes, hence the Ref. The delay is counted after
// the two frames, and StartTutorial checks for completion only then.
void TutorialController::StartTwoFramesLater(TutorialType type, float delay) {
  eng::Ref<TutorialController> self = this;
  GameExtension::Wait2NewFrame(this, [self, type, delay] {
    if (TutorialController* me = self.Get()) me->StartTutorial(type, delay);
  });
}

// Starts at most one tutorial, in the order Upgrade, HeroUpgrade, Equipment. At level 3 and
// chapter 2 with both upgrades possible and unfinished, Upgrade starts and the hero's waits for a
// later battle end. A missing profile counts as level 0, which rules out Upgrade but not the other
// two.
void TutorialController::OnEndBattle() {
  SOPersonalData* profile = SOPersonalData::Instance();
  const int level = profile ? profile->PlayerPersonal().currentLevel : 0;
  if (level > 0 && CanUpgrade() && !CheckTutorial(TutorialType::Upgrade)) {
    NotifyHandler::Notify().Dispatch();
    StartTwoFramesLater(TutorialType::Upgrade, kAfterBattleDelay);
  } else if (maxChapter() >= 2 && !CheckTutorial(TutorialType::HeroUpgrade) && CanUpgradeHero()) {
    StartTwoFramesLater(TutorialType::HeroUpgrade, kAfterBattleDelay);
  } else if (CanShowChest() && !CheckTutorial(TutorialType::Equipment)) {
    StartTwoFramesLater(TutorialType::Equipment, kAfterBattleDelay);
  }
}

// Unlike OnEndBattle, it does not ask whether the tutorial is done; StartTutorial refuses a
// finished one.
void TutorialController::TutorialUpgrade() {
  NotifyHandler::Notify().Dispatch();
  SOPersonalData* profile = SOPersonalData::Instance();
  const int level = profile ? profile->PlayerPersonal().currentLevel : 0;
  if (level > 0 && CanUpgrade()) StartTwoFramesLater(TutorialType::Upgrade, 0);
}

bool TutorialController::CanUpgrade() {
  SOPersonalData* profile = SOPersonalData::Instance();
  const int level = profile ? profile->PlayerPersonal().currentLevel : 0;
  return NotifyHandler::CanBuyStatNode(
      PlayerModel::PlayerStatUpgradeInfo().currentNodeIsCollected.Value(), level,
      PlayerModel::PlayerGold().Value());
}

bool TutorialController::CanUpgradeHero() {
  SOHeroData* heroes = SOHeroData::Instance();
  return heroes && heroes->CanUpgradeHero();
}

bool TutorialController::HaveDes(DestinationType type) {
  return DestinationPoint::HasDestination(type);
}

int TutorialController::maxChapter() {
  // Reads playerMaxLevelCampaign, not the playerCurrentLevelCampaign that TutorialBeginTheGame
  // tests.
  return PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign;
}

void TutorialController::UnComplete(TutorialType type) {
  if (TutorialData* data = Tutorial(type)) data->UnComplete();
}

void TutorialController::TestUpgrade(TutorialType type) {
  // Must come first, because StartTutorial refuses a tutorial that is still marked done.
  UnComplete(type);
  eng::Ref<TutorialController> self = this;
  eng::Tweens::DelayedCall(kAfterBattleDelay, [self, type] {
    if (TutorialController* me = self.Get()) me->StartTutorial(type, 0);
  }).SetTarget(this);
}

void TutorialController::OnEnable() {
  // Runs at every enabling while no chapter is passed; once FirstGame is saved as done,
  // StartTutorial turns the call away.
  if (maxChapter() < 1) StartTutorial(TutorialType::FirstGame, kFirstGameDelay);
  GameSignal::Battle().OnEndBattle.AddListener(this, &TutorialController::OnEndBattle);
}

void TutorialController::OnDisable() {
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &TutorialController::OnEndBattle);
}

void TutorialController::Reflect(eng::TypeBuilder<TutorialController>& t) {
  t.Field("tutorials", &TutorialController::tutorials);
  t.Field("focusItem", &TutorialController::focusItem);
  t.Field("tutorialArrow", &TutorialController::tutorialArrow);
}

ENG_REGISTER_TYPE(TutorialController);

}  // namespace ropefall
