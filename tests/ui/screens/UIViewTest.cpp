/*
 * Checks how UIView switches between full screens: which one is current, which are remembered, and
 * when the swap happens with and without a transition. The fixture sets up a screen holder and a
 * flash mediator with a cover image and a wipe material, and tests then open screens by class name
 * and step frames. A template loads asynchronously the first time, so the same request takes
 * longer before its template is loaded than after. The last test runs UITransition on its own,
 * without the fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/core/ObjectFinder.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "ui/screens/FlashPanelMediator.h"
#include "ui/screens/UITestScreens.h"
#include "ui/screens/UITransition.h"
#include "ui/screens/UIView.h"

namespace uitest {
namespace {

using ropefall::UIView;

class ScreenTest : public ::testing::Test {
 protected:
  // The content root comes first because the wipe material below is loaded from it. The mediator
  // is installed last, when its image, material and fade time are set, so views that look it up
  // get a complete one.
  ScreenTest() {
    eng::AssetDatabase::Get().SetContentRoot(ROPEFALL_TEST_DIR "/ui/screens/fixtures");
    eng::GameObject* holder = eng::GameObject::Create("ScreenHolder");
    auto* finder = eng::GameObject::Create("ObjectFinder")->AddComponent<ropefall::ObjectFinder>();
    finder->objects.push_back({ropefall::ObjectID::ScreenHolder, holder->GetTransform()});
    eng::GameObject* flash = eng::GameObject::Create("Flash");
    mediator = flash->AddComponent<ropefall::FlashPanelMediator>();
    eng::GameObject* cover = eng::GameObject::Create("Cover", flash->GetTransform());
    cover->AddComponent<eng::RectTransform>();
    // The cover starts hidden, so a test that finds it active knows a transition has shown it.
    cover->SetActive(false);
    mediator->flashIm = cover->AddComponent<eng::Image>();
    mediator->imMats.emplace_back();
    mediator->imMats.back().SetResolved(
        eng::AssetDatabase::Get().Load<eng::Material>("materials/Wipe"));
    mediator->timeFadeIn = 0.2f;
    ropefall::FlashPanelMediator::InstallInstance(mediator);
  }

  // The class name of the current screen, or "".
  static std::string Current() {
    UIView* v = UIView::CurrentScreen();
    return v ? v->GetGameObject()->Name() : std::string();
  }
  static std::vector<std::string> History() {
    std::vector<std::string> names;
    for (const auto& v : UIView::HistoryView())
      if (v) names.push_back(v->GetGameObject()->Name());
    return names;
  }
  // False both for a screen that was never built and for one that is built but hidden.
  static bool Shown(const std::string& name) {
    UIView* v = UIView::GetView(name);
    return v && v->GetGameObject()->ActiveSelf();
  }
  // Opens without a transition and gives the template three frames to load, so the screen is
  // current on return.
  void OpenPlain(const std::string& name, bool remember) {
    UIView::OpenViewAsync(name, nullptr, remember, false);
    h.Step(3);
  }

  // Declared first, so the harness exists before the constructor body creates any object and is
  // destroyed after the other members.
  test::Harness h;
  test::LogCapture log;
  ropefall::FlashPanelMediator* mediator = nullptr;
};

// Screen history as a table: what is current, what is remembered.
struct HistoryCase {
  const char* name;
  std::vector<std::string> steps;  // a class to open (remembered), "back" or "previous"
  std::string current;
  std::vector<std::string> history;
};

// A screen is remembered when another one replaces it. Opening 1, 2 and 3 leaves 3 current with
// history 1, 2; "previous" then takes 2 off the end, giving 2 current and history 1. Screen 3 is
// not added on the way back, so a second "previous" ends at 1 with nothing left. With an empty
// history both ways back leave the current screen alone.
const HistoryCase kHistory[] = {
    {"FirstOpenRemembersNothing", {"UITestScreen"}, "UITestScreen", {}},
    {"EachOpenRemembersTheOneBefore",
     {"UITestScreen", "UITest2Screen", "UITest3Screen"},
     "UITest3Screen",
     {"UITestScreen", "UITest2Screen"}},
    {"OpeningTheCurrentClassAddsNothing", {"UITestScreen", "UITestScreen"}, "UITestScreen", {}},
    {"PreviousGoesBackOne",
     {"UITestScreen", "UITest2Screen", "UITest3Screen", "previous"},
     "UITest2Screen",
     {"UITestScreen"}},
    {"PreviousTwiceWalksTwoDown",
     {"UITestScreen", "UITest2Screen", "UITest3Screen", "previous", "previous"},
     "UITestScreen",
     {}},
    {"ShowLastGoesBackOne", {"UITestScreen", "UITest2Screen", "back"}, "UITestScreen", {}},
    {"EmptyHistoryDoesNothing", {"UITestScreen", "previous", "back"}, "UITestScreen", {}},
};

class ScreenHistoryTest : public ScreenTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(ScreenHistoryTest, OpenPreviousAndShowLastWalkTheHistory) {
  const HistoryCase& c = GetParam();
  for (const std::string& step : c.steps) {
    if (step == "previous") {
      UIView::OpenPrevious();
    } else if (step == "back") {
      // ShowLast is called on a screen, so the step is skipped when none is current; OpenPrevious
      // is static and needs no such check.
      if (UIView* v = UIView::CurrentScreen()) v->ShowLast(false);
    } else {
      UIView::OpenViewAsync(step, nullptr, true, false);
    }
    h.Step(3);
  }
  EXPECT_EQ(Current(), c.current);
  EXPECT_EQ(History(), c.history);
  // Screens that were left stay in the map, hidden, so this also proves that two are never shown
  // together at the end of a row.
  for (const auto& [name, view] : UIView::Screens())
    EXPECT_EQ(Shown(name), name == c.current) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenHistoryTest, ::testing::ValuesIn(kHistory), test::RowName());

// The request is for the screen already on show: the caller still gets its callback, but no
// closing may be logged.
TEST_F(ScreenTest, OpeningTheCurrentClassStillCallsBackAndClosesNothing) {
  OpenPlain("UITestScreen", true);
  int calls = 0;
  UIView::OpenViewAsync<ropefall::UITestScreen>([&](ropefall::UITestScreen*) { ++calls; }, true,
                                                false);
  h.Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.Count("Close View: "), 0);
}

// Progress 0 is fully covered and 1 fully revealed. Opening covers in the same call, keeps the old
// screen current for a frame, swaps, and starts the reveal only when the new screen has become
// current.
TEST_F(ScreenTest, AFlashTransitionCoversSwapsTwoFramesLaterAndRevealsWhenTheNewScreenIsCurrent) {
  mediator->isUseFlash = true;
  OpenPlain("UITestScreen", false);
  UIView::OpenViewAsync("UITest2Screen", nullptr, true, true);
  EXPECT_TRUE(mediator->flashIm->GetGameObject()->ActiveSelf()) << "covered at once";
  ASSERT_NE(mediator->CurrentMaterial(), nullptr);
  EXPECT_FLOAT_EQ(mediator->CurrentMaterial()->Progress(), 0);
  h.Step();
  EXPECT_EQ(Current(), "UITestScreen");
  h.Step();  // the swap asks for the second screen, whose template loads in a later frame
  h.Step(2);
  EXPECT_EQ(Current(), "UITest2Screen");
  h.Step(2);
  EXPECT_GT(mediator->CurrentMaterial()->Progress(), 0) << "the reveal runs";
  // The reveal takes timeFadeIn, 0.2 s, so 0.25 s more is enough to reach 1 and hide the cover
  // again.
  h.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(mediator->CurrentMaterial()->Progress(), 1);
  EXPECT_FALSE(mediator->flashIm->GetGameObject()->ActiveSelf());
  EXPECT_EQ(History(), std::vector<std::string>{"UITestScreen"});

  // Going back differs from opening: the earlier screen becomes current within the call, while the
  // one being left stays visible until the swap. Code that reads CurrentScreen during the
  // transition therefore gets a screen that is not shown yet.
  UIView::CurrentScreen()->ShowLast(true);
  EXPECT_EQ(Current(), "UITestScreen") << "current at once, before the swap";
  EXPECT_TRUE(Shown("UITest2Screen"));
  h.Step(2);
  h.Step(2);
  EXPECT_TRUE(Shown("UITestScreen"));
  EXPECT_FALSE(Shown("UITest2Screen"));
  EXPECT_TRUE(History().empty());
}

// Both screens are opened beforehand so that loading adds no frames. What remains is the
// transition's own delay: nothing changes in the call, and one frame later the second screen is
// current.
TEST_F(ScreenTest, WithoutTheFlashTheSwapComesOneFrameAfterTheRequest) {
  OpenPlain("UITestScreen", false);
  OpenPlain("UITest2Screen", false);
  OpenPlain("UITestScreen", false);  // both templates loaded now
  UIView::OpenViewAsync("UITest2Screen", nullptr, false, true);
  EXPECT_FALSE(mediator->flashIm->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Current(), "UITestScreen");
  h.Step();
  EXPECT_EQ(Current(), "UITest2Screen");
}

TEST_F(ScreenTest, TheDemoScreensChainThroughTheirNextButtons) {
  OpenPlain("UITestScreen", false);
  auto* first = UIView::GetView<ropefall::UITestScreen>();
  ASSERT_NE(first, nullptr);
  eng::GameObject* button = eng::GameObject::Create("Next", first->GetTransform());
  first->nextBtn = button->AddComponent<eng::Button>();
  // Called by hand because the button is assigned after the screen has opened, and Start is what
  // hooks it up.
  first->Start();
  first->nextBtn->OnClick().Invoke();
  // Six frames cover both the transition and the first load of the second template.
  h.Step(6);
  EXPECT_EQ(Current(), "UITest2Screen");
  EXPECT_EQ(History(), std::vector<std::string>{"UITestScreen"});
}

// A preload fills the template cache without creating a screen, and a name that is unknown is
// harmless. The opening afterwards is checked without stepping a frame, which holds only because
// the template is already there.
TEST_F(ScreenTest, PreloadingLoadsTheTemplateAndOpensNothing) {
  UIView::PreloadAsyncView("UITest3Screen");
  UIView::PreloadAsyncView("NoSuchScreen");
  h.Step(2);
  EXPECT_EQ(UIView::CurrentScreen(), nullptr);
  EXPECT_TRUE(UIView::Screens().empty());
  UIView::OpenScreenByTypeAsync("UITest3Screen", false);
  EXPECT_EQ(Current(), "UITest3Screen") << "loaded already: opened at once";
}

TEST(UITransitionTest, CoversQuadraticallyInTimeThenRevealsAfterTheLoad) {
  test::Harness h({.dt = 0.1f});
  eng::AssetDatabase::Get().SetContentRoot(ROPEFALL_TEST_DIR "/ui/screens/fixtures");
  auto* transition = eng::GameObject::Create("Transition")->AddComponent<ropefall::UITransition>();
  transition->rawIm = eng::GameObject::Create("Raw");
  transition->material.SetResolved(eng::AssetDatabase::Get().Load<eng::Material>("materials/Wipe"));
  transition->transitionDuration = 1;
  std::vector<float> seen;
  bool loaded = false;
  int loads = 0;
  h.Step();  // asked from inside a running game, whose frame time is 0.1 s
  transition->Transition([&] { ++loads; }, [&] { return loaded; });
  // The first value is read before any further frame, so Transition itself must already have
  // advanced by one frame time.
  seen.push_back(transition->material->GetFloat(eng::Material::kProgress));
  // Twelve frames exceed the ten that the cover needs, so the last value is taken while the
  // transition waits. The load must have been requested once, not once per waiting frame.
  for (int i = 0; i < 12; ++i) {
    h.Step();
    seen.push_back(transition->material->GetFloat(eng::Material::kProgress));
  }
  ASSERT_GE(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.99f, 1e-4f);
  EXPECT_NEAR(seen[1], 0.96f, 1e-4f);
  EXPECT_NEAR(seen[2], 0.91f, 1e-4f);
  EXPECT_NEAR(seen.back(), 0, 1e-4f);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(transition->rawIm->ActiveSelf()) << "waits for the load";
  loaded = true;
  h.Step(12);
  EXPECT_NEAR(transition->material->GetFloat(eng::Material::kProgress), 1, 1e-4f);
  EXPECT_FALSE(transition->rawIm->ActiveSelf());
}

}  // namespace
}  // namespace uitest
