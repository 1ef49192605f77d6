/*
 * Supplies the popup tests with their popup classes and with the stage they open on. Each class is
 * described to reflection and registered, while its priority and animation come from a template
 * under the fixtures folder. The test constructor points the asset database at that folder and
 * publishes a holder object through ObjectFinder. Open, OpenNames and DrawOrder then drive UIPopup
 * and read its state back as names that tests can compare.
 */
#include "tests/ui/popups/PopupFixture.h"

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/core/ObjectFinder.h"
#include "ui/views/ViewFactories.h"

namespace uitest {

void PopupA::Reflect(eng::TypeBuilder<PopupA>& t) { t.Base<ropefall::UIPopup>(); }
void PopupB::Reflect(eng::TypeBuilder<PopupB>& t) { t.Base<ropefall::UIPopup>(); }
void PopupC::Reflect(eng::TypeBuilder<PopupC>& t) { t.Base<ropefall::UIPopup>(); }
void PopupZero::Reflect(eng::TypeBuilder<PopupZero>& t) { t.Base<ropefall::UIPopup>(); }
void PopupFade::Reflect(eng::TypeBuilder<PopupFade>& t) { t.Base<ropefall::UIPopup>(); }
void PopupWrongTemplate::Reflect(eng::TypeBuilder<PopupWrongTemplate>& t) {
  t.Base<ropefall::UIPopup>();
}
void PopupUncatalogued::Reflect(eng::TypeBuilder<PopupUncatalogued>& t) {
  t.Base<ropefall::UIPopup>();
}

// Both lists name the same classes, and a new test popup needs a line in each. PopupUncatalogued
// is registered as well, so its refusal comes from the catalogue and not from a lacking factory.
ENG_REGISTER_TYPE(PopupA);
ENG_REGISTER_TYPE(PopupB);
ENG_REGISTER_TYPE(PopupC);
ENG_REGISTER_TYPE(PopupZero);
ENG_REGISTER_TYPE(PopupFade);
ENG_REGISTER_TYPE(PopupWrongTemplate);
ENG_REGISTER_TYPE(PopupUncatalogued);
ROPEFALL_REGISTER_POPUP(PopupA);
ROPEFALL_REGISTER_POPUP(PopupB);
ROPEFALL_REGISTER_POPUP(PopupC);
ROPEFALL_REGISTER_POPUP(PopupZero);
ROPEFALL_REGISTER_POPUP(PopupFade);
ROPEFALL_REGISTER_POPUP(PopupWrongTemplate);
ROPEFALL_REGISTER_POPUP(PopupUncatalogued);

// The holder is entered under ObjectID::PopupHolder, the same key DrawOrder looks up.
PopupTest::PopupTest() {
  eng::AssetDatabase::Get().SetContentRoot(ROPEFALL_TEST_DIR "/ui/popups/fixtures");
  eng::GameObject* holder = eng::GameObject::Create("PopupHolder");
  auto* finder = eng::GameObject::Create("ObjectFinder")->AddComponent<ropefall::ObjectFinder>();
  ropefall::ObjectType entry;
  entry.type = ropefall::ObjectID::PopupHolder;
  entry.transform = holder->GetTransform();
  finder->objects.push_back(entry);
}

ropefall::UIPopup* PopupTest::Open(const std::string& typeName) {
  // Shared: a callback that comes after the wait must find something to write to.
  auto opened = std::make_shared<eng::Ref<ropefall::UIPopup>>();
  // A flag of its own, so a callback that delivers null still ends the wait.
  auto called = std::make_shared<bool>(false);
  ropefall::UIPopup::OpenViewAsync(typeName, [opened, called](ropefall::UIPopup* p) {
    *opened = p;
    *called = true;
  });
  h.StepUntil([&] { return *called; }, 5);
  return opened->Get();
}

std::vector<std::string> PopupTest::OpenNames() const {
  std::vector<std::string> names;
  for (const auto& p : ropefall::UIPopup::ActivePopups())
    if (p) names.push_back(eng::TypeNameOf(*p.Get()));
  return names;
}

// Reads the holder's children in sibling order and skips inactive ones, because a closed popup is
// kept hidden rather than destroyed. Names here are object names, while OpenNames gives class
// names. Without a holder the list is empty.
std::vector<std::string> PopupTest::DrawOrder() const {
  std::vector<std::string> names;
  eng::Transform* holder = ropefall::ObjectFinder::GetObject(ropefall::ObjectID::PopupHolder);
  for (int i = 0; holder && i < holder->ChildCount(); ++i) {
    eng::GameObject* go = holder->GetChild(i)->GetGameObject();
    if (go->ActiveSelf()) names.push_back(go->Name());
  }
  return names;
}

}  // namespace uitest
