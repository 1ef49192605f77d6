// The game's view classes against its catalogues: every popup and screen class that has a
// factory needs a catalogue entry whose template carries the class's component.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"
#include "ui/popups/PopupData.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/ScreenData.h"
#include "ui/screens/UIView.h"
#include "ui/views/ViewFactories.h"

namespace uitest {
namespace {

class ViewContentTest : public ::testing::Test {
 protected:
  ViewContentTest() { eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir); }

  // Problems of one class: its entry, its template, and the class on the template.
  template <class Catalogue>
  std::string Check(const ropefall::ViewFactory& factory, Catalogue* catalogue) {
    if (!catalogue) return "no catalogue";
    const auto* info = catalogue->Find(factory.name);
    if (!info) return factory.name + ": no catalogue entry";
    auto prefab = eng::AssetDatabase::Get().Load<eng::Prefab>(info->popupRef.RuntimeKey());
    if (!prefab) return factory.name + ": its template does not load";
    eng::GameObject* built = prefab->Instantiate();
    const bool carries = built && factory.find(*built) != nullptr;
    if (built) eng::DestroyImmediate(built);
    return carries ? std::string() : factory.name + ": its template carries no " + factory.name;
  }

  test::Harness h;
};

TEST_F(ViewContentTest, EveryPopupClassHasATemplateCarryingIt) {
  const auto factories = ropefall::ViewFactories::All(ropefall::ViewKind::Popup);
  ASSERT_FALSE(factories.empty());
  for (const ropefall::ViewFactory* f : factories)
    EXPECT_EQ(Check(*f, ropefall::UIPopup::GetPopupData()), "");
}

TEST_F(ViewContentTest, EveryScreenClassHasATemplateCarryingIt) {
  const auto factories = ropefall::ViewFactories::All(ropefall::ViewKind::Screen);
  ASSERT_FALSE(factories.empty());
  for (const ropefall::ViewFactory* f : factories)
    EXPECT_EQ(Check(*f, ropefall::UIView::GetScreenData()), "");
}

}  // namespace
}  // namespace uitest
