#pragma once
// Runs the guided tutorials of the home screens. A tutorial is a list of steps; each shows the
// spotlight and/or the hand on an on-screen target (a DestinationPoint) and ends when the player
// taps it. A tutorial run to its end is saved as done and never runs again; one stopped halfway
// (another tutorial started) runs again from its first step not yet done.
//
// The first tutorial starts when the controller is enabled for a player who has cleared no
// chapter; after each battle the first of the upgrade, hero-upgrade and equipment tutorials the
// player can use starts. The level counter holds the level-up popup back while one runs
// (TutIsRunning). Waits are game time. Main thread only.
//
//   if (TutorialController* tut = TutorialController::Existing(); tut && tut->TutIsRunning()) ...

#include <memory>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "progression/tutorial/TutorialType.h"
#include "ui/effects/DestinationPoint.h"

namespace eng {
class Routine;
}

namespace ropefall {

class FocusItem;
class TutorialArrow;
class TutorialData;

class TutorialController : public SceneObjectSingleton<TutorialController> {
 public:
  std::vector<eng::AssetRef<TutorialData>> tutorials;
  eng::Ref<FocusItem> focusItem;
  eng::Ref<TutorialArrow> tutorialArrow;

  TutorialController() = default;
  // A clone runs nothing.
  TutorialController(const TutorialController& other);

  // Starts the tutorial of that type after `delay` seconds, once no popup is open; nothing for
  // a tutorial that is missing or done. A running tutorial stops first.
  void StartTutorial(TutorialType type, float delay);
  void RunTutorial(TutorialType type, float delay) { StartTutorial(type, delay); }
  // After the level-up popup closes: the red dots check, and the upgrade tutorial starts two
  // frames later when a stat node can be bought.
  void TutorialUpgrade();
  // The chest's equipment reward has been shown (the chest step waits for it).
  void RollEquipmentDone() { _isRollEquipmentDone = true; }
  // From a tutorial's start until its last step is done.
  bool TutIsRunning() const { return _tutIsRunning; }
  // True when the tutorial is missing or done.
  bool CheckTutorial(TutorialType type);
  TutorialData* Tutorial(TutorialType type) const;

  // The next stat-tree node is open and affordable at the profile's level.
  static bool CanUpgrade();
  static bool CanUpgradeHero();
  static bool HaveDes(DestinationType type);
  static int maxChapter();

  // Resets a tutorial (and its steps) to not done; the second also starts it 0.25 s later.
  void UnComplete(TutorialType type);
  void TestUpgrade(TutorialType type);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<TutorialController>& t);

 private:
  eng::Routine IERunTutorial(std::shared_ptr<TutorialData> tutorial, float delay);
  void OnEndBattle();
  void StartTwoFramesLater(TutorialType type, float delay);

  eng::RoutineHandle _routine;
  bool _tutIsRunning = false;
  bool _isRollEquipmentDone = false;
};

}  // namespace ropefall
