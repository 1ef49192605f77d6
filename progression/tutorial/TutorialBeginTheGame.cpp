/*
 * Plays the step list as one routine, started by the battle-begin signal and stopped by the
 * battle-end signal or by OnDisable. The routine waits for the battle state a step needs, shows
 * the bubble and the hand, then waits for time to pass or for OnSetStepComplete to raise
 * _isStepComplete. That flag and currentStep are the only link between the reporting side and the
 * routine. The done flag is saved only after the last step, and CheckTutDone then switches the
 * object off.
 */
#include "progression/tutorial/TutorialBeginTheGame.h"

#include "battle/front/BattleController.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/focus/FocusItem.h"
#include "progression/spells/SpellsPopup.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/maps/MapPuzzleInfo.h"
#include "puzzle/maps/RopeSweepCut.h"
#include "services/analytics/AnalyticsService.h"

namespace ropefall {

namespace {
constexpr int kRopeStep = 1;  // the rope step's place in the list
constexpr float kFirstWait = 0.2f;
constexpr float kIntroTalk = 4;
constexpr float kAfterStep = 1;
constexpr float kBubbleGrow = 0.2f;
constexpr float kBubbleFrom = 0.75f;

void LogTutorial(const char* event) {
  AnalyticsService::LogEventsAPI(event, AnalyticsParams{{"type", TutorialBeginGameData::Key}});
}
}  // namespace

// Copies the authored references only. A new field that holds run state must stay off this list;
// _talkHome is left for Awake to fill.
TutorialBeginTheGame::TutorialBeginTheGame(const TutorialBeginTheGame& other)
    : SceneObjectSingleton(other),
      tutorials(other.tutorials),
      focusItem(other.focusItem),
      talkObj(other.talkObj),
      tutHand(other.tutHand),
      destinationTalkTxt(other.destinationTalkTxt) {}

bool TutorialBeginTheGame::RopeStepDone() {
  if (TutorialBeginTheGame* tutorial = Existing()) return tutorial->IsTutCutRopeComplete();
  return LocalStorageUtils::GetInt(TutorialBeginGameData::Key, 0) == 1;
}

bool TutorialBeginTheGame::IsTutCutRopeComplete() {
  TutorialBeginGameData* data = tutorials.Get();
  if (!data) return LocalStorageUtils::GetInt(TutorialBeginGameData::Key, 0) == 1;
  // The size test comes first because the list is authored and may be short: with one step, 1 > 1
  // is false, nothing is indexed and only the done flag counts.
  const bool ropeStepDone = data->stepInfos.size() > static_cast<size_t>(kRopeStep) &&
                            data->stepInfos[kRopeStep].Complete();
  return ropeStepDone || data->IsComplete();
}

void TutorialBeginTheGame::AddRope(RopeSweepCut* rope) { ropeSweepCutTutorial = rope; }

void TutorialBeginTheGame::AddSpellsPopup(SpellsPopup* popup) { SpellsPopupTutorial = popup; }

// `None` raises the flag even between steps. That does no lasting harm, because the routine lowers
// it again when the next step begins.
void TutorialBeginTheGame::OnSetStepComplete(TutBeginGameType type) {
  if (type == TutBeginGameType::None || (currentStep && currentStep->tutorialType == type))
    _isStepComplete = true;
}

void TutorialBeginTheGame::StartTutorial() {
  std::shared_ptr<TutorialBeginGameData> data = tutorials.Shared();
  if (!data || data->IsComplete()) return;
  // Ends an earlier run first, so that two routines never walk the same steps and share one flag.
  StopRoutine(_routine);
  _routine = StartRoutine(IEStartTutorial(data));
  LogTutorial("tutorial_start");
}

// The asset is taken by value: the coroutine frame then owns a share of it across every wait,
// where a reference could outlive the caller's pointer.
eng::Routine TutorialBeginTheGame::IEStartTutorial(std::shared_ptr<TutorialBeginGameData> data) {
  co_await eng::WaitSeconds(kFirstWait);
  for (TutorialBeginGameStep& stepInfo : data->stepInfos) {
    // Shares the asset's ownership, like every holder of a step.
    currentStep = std::shared_ptr<TutorialBeginGameStep>(data, &stepInfo);
    _isStepComplete = false;
    std::shared_ptr<TutorialBeginGameStep> step = currentStep;
    eng::Ref<TutorialBeginTheGame> self = this;
    // Reads the flag through a Ref, so a destroyed tutorial ends the wait instead of being read.
    auto stepDone = [self, step] { return !self || self->_isStepComplete || step->Complete(); };
    switch (stepInfo.tutorialType) {
      case TutBeginGameType::Intro: {
        auto fighting = [] {
          return BattleController::CurrentBattleState() == BattleState::Battle;
        };
        co_await eng::WaitUntil(fighting);
        if (stepInfo.isTalk) RunRevealText(stepInfo, nullptr);
        // This step ends by time alone, 4 seconds after the battle state is reached; a report does
        // not shorten it.
        co_await eng::WaitSeconds(kIntroTalk);
        break;
      }
      case TutBeginGameType::CutRope: {
        auto puzzling = [] {
          return BattleController::CurrentBattleState() == BattleState::Puzzle;
        };
        co_await eng::WaitUntil(puzzling);
        if (stepInfo.isTalk) {
          eng::Vec3 at;
          // Stays null when there is no map or the map has no tutorial spot; the bubble then
          // appears at its authored place.
          const eng::Vec3* where = nullptr;
          if (MapPuzzleInfo* map = GamePuzzleController::CurrentMapPuzzleInfo())
            if (eng::Transform* spot = map->_posTutorial.Get()) {
              at = spot->Position();
              where = &at;
            }
          RunRevealText(stepInfo, where);
        }
        // The rope is looked up only now, after the wait for the puzzle, because each AddRope
        // replaces the one before. The bubble must come first, since this call finishes its
        // growing at once.
        RunTutCutRope(ropeSweepCutTutorial.Get());
        co_await eng::WaitUntil(stepDone);
        break;
      }
      // A type without a case of its own shows nothing and waits for a report, so a new type needs
      // something that reports it.
      default:
        co_await eng::WaitUntil(stepDone);
        break;
    }
    // Hides the bubble and the hand before the pause, so the second between two steps is empty.
    // currentStep still points at the finished step during it.
    MakeCompleteStep(stepInfo);
    co_await eng::WaitSeconds(kAfterStep);
  }
  currentStep.reset();
  // Emptied before CheckTutDone, so that if switching the object off leads through OnDisable to
  // StopTutorial, it finds no handle to the routine that is still running here. SetComplete must
  // also come before that check, which reads it.
  _routine = eng::RoutineHandle();
  data->SetComplete();
  LogTutorial("tutorial_complete");
  CheckTutDone();
}

void TutorialBeginTheGame::MakeCompleteStep(TutorialBeginGameStep& step) {
  ClearShown();
  step.MarkComplete();
}

// Shared by the end of a step and by StopTutorial. The despawn goes by the template because
// RunTutCutRope keeps no pointer to the hand it spawned.
void TutorialBeginTheGame::ClearShown() {
  _anim.Kill();
  if (eng::GameObject* hand = tutHand.Get()) QelPool::DeSpawnAll(hand);
  if (eng::GameObject* talk = talkObj.Get()) talk->SetActive(false);
}

void TutorialBeginTheGame::RunRevealText(const TutorialBeginGameStep& step,
                                         const eng::Vec3* position) {
  eng::GameObject* talk = talkObj.Get();
  if (!talk) return;
  eng::Transform* t = talk->GetTransform();
  // Without a place of its own the bubble speaks from where it was authored, not from the
  // puzzle spot an earlier battle moved it to.
  if (position)
    t->SetPosition(*position);
  else
    t->SetLocalPosition(_talkHome);
  // The small scale is set before the bubble is switched on, so it does not show at its old size
  // first. The old tween is killed so that only one drives the scale.
  t->SetLocalScale({kBubbleFrom, kBubbleFrom, 1});
  _anim.Kill();
  _anim = eng::Tweens::Scale(t, {1, 1, 1}, kBubbleGrow);
  talk->SetActive(true);
  if (eng::TextRenderer* text = destinationTalkTxt.Get()) text->SetText(step.destinationTalk);
}

void TutorialBeginTheGame::RunTutCutRope(RopeSweepCut* cutter) {
  eng::Rope* rope = cutter ? cutter->Rope() : nullptr;
  eng::GameObject* handTemplate = tutHand.Get();
  // An empty rope must leave here, because n - 1 below would wrap around.
  if (!rope || !handTemplate || rope->Elements().empty()) return;
  const std::vector<eng::RopeElement>& elements = rope->Elements();
  const size_t n = elements.size();
  // The hand goes midway between the last element and the one a third of the way in. With 9
  // elements these are 8 and 3; with 1 or 2 elements the second index is 0, still in range.
  const eng::Vec2 end = rope->ParticlePosition(elements[n - 1].particle1);
  const eng::Vec2 third = rope->ParticlePosition(elements[n / 3].particle1);
  // The bubble shown just before keeps its full size.
  _anim.Kill(true);
  eng::GameObject* hand =
      QelPool::Spawn(handTemplate, eng::Vec3{(end.x + third.x) / 2, (end.y + third.y) / 2, 0}, 0);
  if (!hand) return;
  if (eng::ClipAnimation* anim = hand->GetComponent<eng::ClipAnimation>()) anim->Play();
  // The camera serves only the log line; without a puzzle or a camera the hand is still shown.
  GamePuzzleController* puzzle = GamePuzzleController::Existing();
  if (eng::Camera* camera = puzzle ? puzzle->Camera() : nullptr) {
    const eng::Vec3 at = camera->WorldToScreenPoint(hand->GetTransform()->Position());
    eng::Log::Info("Tutorial", "Cut hint at " + std::to_string(static_cast<int>(at.x)) + " " +
                                   std::to_string(static_cast<int>(at.y)));
  }
}

// Does not touch the done flag, so the next battle start may run the tutorial again. With
// currentStep cleared, a late report naming a type matches nothing.
void TutorialBeginTheGame::StopTutorial() {
  StopRoutine(_routine);
  _routine = eng::RoutineHandle();
  currentStep.reset();
  ClearShown();
}

void TutorialBeginTheGame::CheckTutDone() {
  TutorialBeginGameData* data = tutorials.Get();
  if (data && data->IsComplete()) GetGameObject()->SetActive(false);
}

void TutorialBeginTheGame::Awake() {
  // Taken before any reveal moves the bubble. It is a local position, unlike the puzzle spot, and
  // RunRevealText puts it back with the matching setter.
  if (eng::GameObject* talk = talkObj.Get()) _talkHome = talk->GetTransform()->LocalPosition();
}

void TutorialBeginTheGame::OnEnable() {
  // Marks the tutorial done before CheckTutDone below, which then switches the object off within
  // this same call.
  if (PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign > 0)
    if (TutorialBeginGameData* data = tutorials.Get()) data->SetComplete();
  GameSignal::Battle().OnBeginBattle.AddListener(this, &TutorialBeginTheGame::StartTutorial);
  GameSignal::Battle().OnEndBattle.AddListener(this, &TutorialBeginTheGame::StopTutorial);
  // Comes after the listeners are added, so that an OnDisable caused by switching off finds them
  // and removes them.
  CheckTutDone();
}

void TutorialBeginTheGame::OnDisable() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &TutorialBeginTheGame::StartTutorial);
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &TutorialBeginTheGame::StopTutorial);
  StopTutorial();
}

// The rope and the spell popup are not authored: they arrive through AddRope and AddSpellsPopup.
void TutorialBeginTheGame::Reflect(eng::TypeBuilder<TutorialBeginTheGame>& t) {
  t.Field("tutorials", &TutorialBeginTheGame::tutorials);
  t.Field("focusItem", &TutorialBeginTheGame::focusItem);
  t.Field("talkObj", &TutorialBeginTheGame::talkObj);
  t.Field("tutHand", &TutorialBeginTheGame::tutHand);
  t.Field("destinationTalkTxt", &TutorialBeginTheGame::destinationTalkTxt);
}

ENG_REGISTER_TYPE(TutorialBeginTheGame);

}  // namespace ropefall
