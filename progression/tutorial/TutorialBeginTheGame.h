#pragma once
// The first battle's tutorial: a talk bubble when the battle starts, then a hand showing how to
// cut a rope when the first puzzle opens. It runs at every battle start until it has once run
// to its end, and is then saved as done ("TutBeginGame") and switched off for good; leaving a
// battle halfway stops it, and the next battle shows it from its first step. A player past the
// first chapter never sees it.
//
// Every rope registers itself here when it is created (the last one is the hand's) and reports
// each cut that tore something, which completes the current step; the spell choice registers
// itself before its first frame; the puzzle asks whether the rope step is done to choose its
// tutorial map. Waits are game time. Main thread only.
//
//   if (TutorialBeginTheGame* tut = TutorialBeginTheGame::Existing())
//     tut->OnSetStepComplete(TutBeginGameType::None);

#include <memory>

#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "progression/tutorial/TutorialType.h"

namespace eng {
class Routine;
class TextRenderer;
}  // namespace eng

namespace ropefall {

class FocusItem;
class RopeSweepCut;
class SpellsPopup;
class TutorialBeginGameData;
struct TutorialBeginGameStep;

class TutorialBeginTheGame : public SceneObjectSingleton<TutorialBeginTheGame> {
 public:
  eng::AssetRef<TutorialBeginGameData> tutorials;
  eng::Ref<FocusItem> focusItem;  // authored, not used by the steps
  eng::Ref<eng::GameObject> talkObj;
  eng::Ref<eng::GameObject> tutHand;  // the hand's template, pooled
  eng::Ref<eng::TextRenderer> destinationTalkTxt;
  eng::Ref<RopeSweepCut> ropeSweepCutTutorial;
  eng::Ref<SpellsPopup> SpellsPopupTutorial;

  TutorialBeginTheGame() = default;
  // A clone runs nothing and points at no rope.
  TutorialBeginTheGame(const TutorialBeginTheGame& other);

  // Whether the puzzle's tutorial map is done with: the rope step (second) is complete, or the
  // whole tutorial is. Without a tutorial in the scene, the saved state decides.
  static bool RopeStepDone();

  void StartTutorial();
  // `None`, or the current step's type, completes the current step.
  void OnSetStepComplete(TutBeginGameType type);
  bool IsTutCutRopeComplete();
  void AddRope(RopeSweepCut* rope);
  void AddSpellsPopup(SpellsPopup* popup);
  void RunRevealText(const TutorialBeginGameStep& step, const eng::Vec3* position);
  void RunTutCutRope(RopeSweepCut* rope);
  void MakeCompleteStep(TutorialBeginGameStep& step);
  // Switches the object off for good once the tutorial is done.
  void CheckTutDone();

  const TutorialBeginGameStep* CurrentStep() const { return currentStep.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<TutorialBeginTheGame>& t);

 private:
  eng::Routine IEStartTutorial(std::shared_ptr<TutorialBeginGameData> data);
  void StopTutorial();
  void ClearShown();

  std::shared_ptr<TutorialBeginGameStep> currentStep;
  eng::RoutineHandle _routine;
  eng::Tween _anim;
  bool _isStepComplete = false;
  eng::Vec3 _talkHome;
};

}  // namespace ropefall
