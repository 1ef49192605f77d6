#pragma once
// The home tutorials as the main scene carries them: the tutorial layer of content/ (controller,
// spotlight and hand) on a screen canvas at the game's settings, the registry and the analytics
// service, and targets to point at. Storage is set up by the test before Build, since the
// controller decides at once whether the first tutorial runs.

#include <string>

#include "engine/core/Math.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/UiCanvas.h"
#include "ui/effects/DestinationPoint.h"

namespace eng {
class GameObject;
}
namespace sdk {
class SandboxAnalytics;
}
namespace ropefall {
class FocusItem;
class SOPersonalData;
class TutorialArrow;
class TutorialController;
}  // namespace ropefall

namespace test {

class TutorialRig {
 public:
  explicit TutorialRig(Harness& h);

  // Instantiates the tutorial layer under the canvas (its controller enables at once); with
  // `allTutorials` the controller also has the upgrade, hero and equipment tutorials of content/.
  void Build(bool allTutorials = false);
  // A button of `size` canvas units at `position`, registered as a target of `type`.
  eng::GameObject* Target(const std::string& name, ropefall::DestinationType type,
                          eng::Vec2 size = {240, 120}, eng::Vec2 position = {});
  // The events sent so far, by name, in order.
  std::vector<std::string> EventNames() const;
  // The "type" parameter of the n-th event.
  std::string EventType(size_t index) const;

  Harness& h;
  GameDataScene scene;
  UiCanvas ui;
  sdk::SandboxAnalytics* analytics = nullptr;
  ropefall::SOPersonalData* profile = nullptr;
  eng::GameObject* layer = nullptr;
  ropefall::TutorialController* controller = nullptr;
  ropefall::FocusItem* focus = nullptr;
  ropefall::TutorialArrow* hand = nullptr;
};

}  // namespace test
