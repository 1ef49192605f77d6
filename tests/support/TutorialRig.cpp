/*
 * Sets up the home tutorial with a sandbox analytics backend whose recorded events tests can read
 * back. The constructor installs the backend and its service and runs a frame; Build then adds the
 * tutorial layer to the canvas, and Target adds buttons for it to point at. EventNames and
 * EventType read what the backend has recorded so far.
 */
#include "tests/support/TutorialRig.h"

#include <memory>

#include <gtest/gtest.h>

#include "data/profile/SOPersonalData.h"
#include "engine/canvas/Button.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "foundation/pool/QelPoolers.h"
#include "progression/focus/FocusItem.h"
#include "progression/focus/TutorialArrow.h"
#include "progression/tutorial/TutorialController.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/analytics/AnalyticsService.h"

namespace test {

TutorialRig::TutorialRig(Harness& harness) : h(harness), scene(harness) {
  eng::GameObject::Create("QelPoolers")->AddComponent<ropefall::QelPoolers>();
  profile = scene.Add(std::make_shared<ropefall::SOPersonalData>());
  auto owned = std::make_unique<sdk::SandboxAnalytics>();
  // Taken before ownership moves to Analytics; the raw pointer is good only while this backend
  // stays alive there.
  analytics = owned.get();
  sdk::Analytics::Install(std::move(owned));
  auto* service = eng::GameObject::Create("Analytics")->AddComponent<ropefall::AnalyticsService>();
  ropefall::AnalyticsService::InstallInstance(service);
  h.Step();
  EXPECT_TRUE(service->IsInitialized());
}

void TutorialRig::Build(bool allTutorials) {
  auto prefab = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/tutorial/HomeTutorial");
  // A failed ASSERT returns from Build alone, not from the test, so the caller carries on with
  // whichever members were not yet set.
  ASSERT_NE(prefab, nullptr);
  // Built inactive, so the controller has every tutorial when it first enables.
  eng::GameObject* holder = eng::GameObject::Create("Holder", ui.Root()->GetTransform());
  holder->AddComponent<eng::RectTransform>();
  holder->SetActive(false);
  layer = prefab->Instantiate(holder->GetTransform());
  ASSERT_NE(layer, nullptr);
  controller = layer->GetComponent<ropefall::TutorialController>();
  focus = layer->GetComponentInChildren<ropefall::FocusItem>(true);
  hand = layer->GetComponentInChildren<ropefall::TutorialArrow>(true);
  ASSERT_NE(controller, nullptr);
  // Has to happen while the holder is still inactive; these come on top of any tutorials the
  // prefab already lists.
  if (allTutorials)
    for (const char* id :
         {"data/tutorial/Upgrade", "data/tutorial/HeroUpgrade", "data/tutorial/Equipment"})
      controller->tutorials.emplace_back(id);
  // Moving the layer out of the inactive holder is what lets it enable, so this follows the
  // tutorial list. It also precedes the Destroy, which would otherwise take the layer along with
  // the holder.
  layer->GetTransform()->SetParent(ui.Root()->GetTransform(), false);
  eng::Destroy(holder);
  ASSERT_NE(focus, nullptr);
  ASSERT_NE(hand, nullptr);
}

eng::GameObject* TutorialRig::Target(const std::string& name, ropefall::DestinationType type,
                                     eng::Vec2 size, eng::Vec2 position) {
  eng::GameObject* go = ui.Box(name, size, position);
  go->AddComponent<eng::Button>();
  // Registered under its kind from its first enable.
  go->SetActive(false);
  // The type is set while the object is inactive, so the enable below already sees it.
  go->AddComponent<ropefall::DestinationPoint>()->pointType = type;
  go->SetActive(true);
  // The tutorial layer stays drawn (and hit) above the targets.
  if (layer) layer->GetTransform()->SetSiblingIndex(ui.Root()->GetTransform()->ChildCount() - 1);
  return go;
}

std::vector<std::string> TutorialRig::EventNames() const {
  std::vector<std::string> names;
  for (const sdk::AnalyticsEvent& e : analytics->Events()) names.push_back(e.name);
  return names;
}

std::string TutorialRig::EventType(size_t index) const {
  // An index past the end gives the same empty text as an event without a "type" parameter.
  if (index >= analytics->Events().size()) return {};
  for (const sdk::AnalyticsParameter& p : analytics->Events()[index].parameters)
    if (p.name == "type") return p.text;
  return {};
}

}  // namespace test
