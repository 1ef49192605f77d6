/*
 * Presses the hold, select and custom buttons through injected pointers on a test canvas and
 * checks which clicks arrive, when, and what they change. A test hangs boxes under the canvas,
 * adds the button components, and steps a frame before it points at them by scene path. The hold
 * cases run on a coarser frame time than the rest, so that repeats can be compared with a table of
 * seconds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/UiCanvas.h"
#include "ui/buttons/CustomButton.h"
#include "ui/buttons/CustomHoldButton.h"
#include "ui/buttons/CustomSelectButton.h"
#include "ui/buttons/SelectViews.h"
#include "ui/views/NamedHandlers.h"

namespace uitest {
namespace {

// Holding a repeat button: when its clicks come.
struct HoldCase {
  const char* name;
  float holdSeconds;
  bool interactable;
  float becomesInteractableAt;  // < 0: never changes
  std::vector<float> clicksAt;  // seconds after the press, the release's click included
};

// A held button clicks every 0.25 s. Released at 1.1 s it has clicked four times and the release
// adds nothing; released at 0.1 s, before the first tick, the release is the click. A button
// enabled at 0.6 s has missed the ticks at 0.25 and 0.5, so its first click is at 0.75.
const HoldCase kHolds[] = {
    {"LongHoldRepeatsAndTheReleaseAddsNone", 1.1f, true, -1, {0.25f, 0.5f, 0.75f, 1.0f}},
    {"ShortTapClicksOnceOnRelease", 0.1f, true, -1, {0.1f}},
    {"NotInteractableNeverClicks", 1.1f, false, -1, {}},
    {"BecomingInteractableClicksFromTheNextTick", 1.1f, false, 0.6f, {0.75f, 1.0f}},
};

class HoldButtonTest : public ::testing::TestWithParam<HoldCase> {
 protected:
  // Five of these frames make one 0.25 s tick.
  test::Harness h{{.dt = 0.05f}};
  test::UiCanvas ui;
};

TEST_P(HoldButtonTest, ClicksFollowThePress) {
  const HoldCase& c = GetParam();
  eng::GameObject* go = ui.Box("Hold", {200, 100});
  auto* hold = go->AddComponent<ropefall::CustomHoldButton>();
  hold->SetIsInteractable(c.interactable);
  std::vector<float> clicks;
  double pressedAt = 0;
  // pressedAt is captured by reference, so the listener can be added before the press and still
  // measure from the time stored below.
  hold->OnClick().AddListener(
      [&] { clicks.push_back(static_cast<float>(eng::Time::TimeSinceStart() - pressedAt)); });
  h.Step();
  eng::Vec2 at;
  ASSERT_TRUE(h.ScreenPointOf("Canvas/Hold", at));
  h.PointerDown(at);
  h.Step();
  // Read after the step that delivers the press, so the times count from the frame in which the
  // button saw it.
  pressedAt = eng::Time::TimeSinceStart();
  // Adding 0.5 rounds to the nearest frame where a plain cast could lose one: 1.1 / 0.05 gives 22.
  // The loop runs 21 of them and the step after PointerUp is the last, so the release falls at
  // holdSeconds.
  const int frames = static_cast<int>(c.holdSeconds / h.Dt() + 0.5f);
  for (int i = 0; i < frames - 1; ++i) {
    if (c.becomesInteractableAt >= 0 &&
        eng::Time::TimeSinceStart() - pressedAt >= c.becomesInteractableAt - 1e-4)
      hold->SetIsInteractable(true);
    h.Step();
  }
  h.PointerUp(at);
  h.Step();
  ASSERT_EQ(clicks.size(), c.clicksAt.size());
  // The tolerance is just over half a frame, so a click one frame early or late fails.
  for (size_t i = 0; i < clicks.size(); ++i) EXPECT_NEAR(clicks[i], c.clicksAt[i], 0.026f) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldButtonTest, ::testing::ValuesIn(kHolds), test::RowName());

class ButtonsTest : public ::testing::Test {
 protected:
  // A select button under the group with a select view that hides it when selected.
  ropefall::CustomSelectButton* SelectButton(const std::string& name, eng::Vec2 at,
                                             eng::GameObject* parent) {
    // The plain button and the views go on first, so they are already there when
    // CustomSelectButton is added.
    eng::GameObject* go = ui.Box(name, {150, 100}, at, parent);
    go->AddComponent<eng::Button>();
    go->AddComponent<ropefall::ChangeSceneObjectScale>();
    go->AddComponent<ropefall::CustomSelectViews>();
    return go->AddComponent<ropefall::CustomSelectButton>();
  }

  test::Harness h;
  test::UiCanvas ui;
};

TEST_F(ButtonsTest, AGroupSelectsTheClickedButtonAndTellsItsIndexEveryTime) {
  eng::GameObject* group = ui.Box("Group", {900, 300});
  std::vector<ropefall::CustomSelectButton*> buttons;
  for (int i = 0; i < 3; ++i)
    buttons.push_back(SelectButton("B" + std::to_string(i), {-300.f + 300 * i, 0}, group));
  auto* g = group->AddComponent<ropefall::CustomButtonGroup>();
  // The listener is a plain function pointer and cannot capture, so the list it writes to is
  // static. It outlives the test and has to be cleared for a repeated run.
  static std::vector<int> told;
  told.clear();
  g->AddListener(+[](int i) { told.push_back(i); });
  h.Step();
  for (auto* b : buttons) EXPECT_FALSE(b->IsSelect()) << "nothing before the first click";

  ASSERT_TRUE(h.Click("Canvas/Group/B1"));
  EXPECT_EQ(told, std::vector<int>{1});
  EXPECT_EQ(
      (std::vector<bool>{buttons[0]->IsSelect(), buttons[1]->IsSelect(), buttons[2]->IsSelect()}),
      (std::vector<bool>{false, true, false}));
  EXPECT_EQ(buttons[1]->GetTransform()->LocalScale().x, 0) << "the scale view hides it";
  EXPECT_EQ(buttons[0]->GetTransform()->LocalScale().x, 1);

  // The view has scaled the button to nothing, which leaves no area to hit; it is given its size
  // back before the second click.
  buttons[1]->GetTransform()->SetLocalScale({1, 1, 1});
  h.Step();
  ASSERT_TRUE(h.Click("Canvas/Group/B1"));
  EXPECT_EQ(told, (std::vector<int>{1, 1})) << "selecting it again repeats both";
  EXPECT_TRUE(buttons[1]->IsSelect());
}

TEST_F(ButtonsTest, ACustomButtonsLookFollowsIsActiveAndClicksPassInBothStates) {
  eng::GameObject* go = ui.Box("Buy", {200, 100});
  go->AddComponent<eng::Button>();
  eng::GameObject* lock = eng::GameObject::Create("Lock", go->GetTransform());
  auto* button = go->AddComponent<ropefall::CustomButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.Step();

  button->SetIsActive(false);
  EXPECT_TRUE(lock->ActiveSelf()) << "with no part in use nothing visible changes";
  // The flag puts the part in use. From here the lock follows the state in reverse: shown while
  // inactive, hidden while active.
  button->isUseButtonChangeActiveObject = true;
  button->btnChangeActiveObject.showInActiveGo = lock;
  button->SetIsActive(false);
  EXPECT_TRUE(lock->ActiveSelf());
  button->SetIsActive(true);
  EXPECT_FALSE(lock->ActiveSelf());

  ASSERT_TRUE(h.Click("Canvas/Buy"));
  button->SetIsActive(false);
  ASSERT_TRUE(h.Click("Canvas/Buy"));
  EXPECT_EQ(clicks, 2);
}

class CallTarget : public eng::Behaviour {
 public:
  int hits = 0;
};

TEST_F(ButtonsTest, ASceneBoundClickReachesOnlyARegisteredHandler) {
  // A static initialiser runs once per process, so repeating the test does not register the
  // handler again.
  static const bool registered = [] {
    ropefall::NamedHandlers::Register<CallTarget>("Hit", [](CallTarget& t) { ++t.hits; });
    return true;
  }();
  (void)registered;
  test::LogCapture log;
  auto* target = eng::GameObject::Create("Target")->AddComponent<CallTarget>();
  eng::GameObject* go = ui.Box("Bound", {200, 100});
  go->AddComponent<eng::Button>();
  auto* button = go->AddComponent<ropefall::CustomButton>();
  button->onClick.calls.push_back({target, "Hit"});
  // No handler is registered under this name, so the call must end in a logged error, without
  // touching the target or the bound call before it.
  button->onClick.calls.push_back({target, "Destroy"});
  h.Step();
  ASSERT_TRUE(h.Click("Canvas/Bound"));
  EXPECT_EQ(target->hits, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "no handler \"Destroy\""), 1);
}

}  // namespace
}  // namespace uitest
