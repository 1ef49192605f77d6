/*
 * Runs the overlays that lie above the game, namely toasts, spinners, notifications and the long
 * loading curtain, and checks where they stand at chosen moments. Each test builds an inactive
 * template, wires it into its owner component and opens the overlay, mostly through static calls
 * that need that owner in the scene. The harness then steps in frames of 0.05 s while positions,
 * alpha and the lists of live items are read. The steps within a test add up, so changing one
 * shifts the later checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/core/Executors.h"
#include "foundation/pool/QelPoolers.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/UiCanvas.h"
#include "ui/overlays/Loading.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/NotifyBar.h"
#include "ui/overlays/Toast.h"

namespace uitest {
namespace {

using ropefall::LoadingItem;
using ropefall::NotifyBarItem;
using ropefall::ToastItem;

class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() {
    eng::GameObject::Create("Executors")->AddComponent<ropefall::Executors>();
    eng::GameObject::Create("QelPoolers")->AddComponent<ropefall::QelPoolers>();
  }

  // An inactive template under the canvas with a canvas group and a label.
  eng::GameObject* Template(const std::string& name) {
    eng::GameObject* go = ui.Box(name, {600, 120});
    go->AddComponent<eng::CanvasGroup>();
    go->SetActive(false);
    return go;
  }

  // Wires a template and its owner so that the static Toast::Show has something to work with.
  // Tests may ignore the result, but they must call this before showing a toast.
  ropefall::Toast* MakeToast() {
    eng::GameObject* templ = Template("ToastTemplate");
    auto* item = templ->AddComponent<ToastItem>();
    item->group = templ->GetComponent<eng::CanvasGroup>();
    item->rectTrs = templ->GetComponent<eng::RectTransform>();
    item->toastTxt =
        eng::GameObject::Create("Label", templ->GetTransform())->AddComponent<eng::Text>();
    auto* toast = eng::GameObject::Create("Toast")->AddComponent<ropefall::Toast>();
    toast->toastTemplate = item;
    toast->contentHolder = ui.Box("Toasts", {1080, 1920})->GetTransform();
    return toast;
  }

  // The newest live toast, or null when there is none. The pointer is good only while that toast
  // lives, so fetch it again after another Show.
  static ToastItem* Shown() {
    const auto& items = ToastItem::Instances();
    return items.empty() ? nullptr : items.back().Get();
  }
  static float Y(ToastItem* item) { return item->rectTrs->AnchoredPosition().y; }

  // The frame is coarse but divides the times used here: 0.2 s is 4 frames and 0.35 s is 7.
  test::Harness h{{.dt = 0.05f}};
  test::UiCanvas ui;
};

// The course of a toast is a rise from -100 to 0 while fading in over 0.2 s, a rest of 1.3 s, and
// a climb to 50 on leaving. The checks on B fall at 0, 0.2, 1.5, 1.75 and 1.85 s after it was
// shown.
TEST_F(OverlayTest, ANewToastReplacesTheShownOneAndRisesRestsAndLeaves) {
  MakeToast();
  ropefall::Toast::Show("A", 1.3f, 0);
  h.StepSeconds(0.5);
  ToastItem* a = Shown();
  ASSERT_NE(a, nullptr);
  // No frame is stepped between this call and the count below, so the old toast has to go within
  // Show itself.
  ropefall::Toast::Show("B", 1.3f, 0);
  ASSERT_EQ(ToastItem::Instances().size(), 1u) << "A vanished at once";
  ToastItem* b = Shown();
  EXPECT_EQ(b->toastTxt->GetText(), "B");
  EXPECT_FLOAT_EQ(Y(b), -100);
  EXPECT_FLOAT_EQ(b->group->Alpha(), 0);
  h.StepSeconds(0.2);
  EXPECT_NEAR(Y(b), 0, 1e-3f);
  EXPECT_NEAR(b->group->Alpha(), 1, 1e-3f);
  h.StepSeconds(1.3);
  EXPECT_NEAR(Y(b), 0, 1e-3f) << "rests";
  h.StepSeconds(0.25);
  EXPECT_NEAR(Y(b), 50, 1e-3f);
  h.StepSeconds(0.1);
  EXPECT_TRUE(ToastItem::Instances().empty()) << "gone 1.8 s after it came";
}

TEST_F(OverlayTest, APausedGameHoldsAToastAndASpinnerStill) {
  MakeToast();
  eng::GameObject* spinTemplate = Template("Spinner");
  auto* spinner = spinTemplate->AddComponent<LoadingItem>();
  spinner->group = spinTemplate->GetComponent<eng::CanvasGroup>();
  // The item turns its own rectangle here, which is why the rotation can be read from the item's
  // transform below.
  spinner->rotateGo = spinTemplate->GetComponent<eng::RectTransform>();
  auto* loading = eng::GameObject::Create("Loading")->AddComponent<ropefall::Loading>();
  loading->spinnerTemplate = spinner;
  loading->contentHolder = ui.Root()->GetTransform();

  // Paused before anything opens, so both overlays are caught in their starting state: the toast
  // still at -100 and the spinner not turned.
  eng::Time::SetTimeScale(0);
  ropefall::Toast::Show("Paused", 1.3f, 0);
  ropefall::Loading::Open(false);
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(Y(Shown()), -100);
  LoadingItem* spin = LoadingItem::Instances().back().Get();
  EXPECT_FLOAT_EQ(spin->GetTransform()->LocalRotation(), 0);
  eng::Time::SetTimeScale(1);
  h.StepSeconds(0.5);
  EXPECT_NE(spin->GetTransform()->LocalRotation(), 0);
}

TEST_F(OverlayTest, ASpinnerClosesItselfAfterFiveSecondsAndASecondOneFadesTheFirst) {
  eng::GameObject* spinTemplate = Template("Spinner");
  auto* spinner = spinTemplate->AddComponent<LoadingItem>();
  spinner->group = spinTemplate->GetComponent<eng::CanvasGroup>();
  auto* loading = eng::GameObject::Create("Loading")->AddComponent<ropefall::Loading>();
  loading->spinnerTemplate = spinner;
  loading->contentHolder = ui.Root()->GetTransform();

  ropefall::Loading::Open(true);
  h.StepSeconds(4.9);
  EXPECT_EQ(LoadingItem::Instances().size(), 1u);
  // Brings the total to 5.25 s, which leaves a quarter of a second for the fade after the five
  // seconds.
  h.StepSeconds(0.35);
  EXPECT_TRUE(LoadingItem::Instances().empty()) << "faded out 5 s after opening";

  ropefall::Loading::Open(true);
  h.StepSeconds(1);
  // Kept for comparing addresses alone. The first spinner is gone by the time of the check, so
  // this pointer must not be followed then.
  LoadingItem* first = LoadingItem::Instances().back().Get();
  ropefall::Loading::Open(false);
  h.StepSeconds(0.25);
  ASSERT_EQ(LoadingItem::Instances().size(), 1u);
  EXPECT_NE(LoadingItem::Instances().back().Get(), first);
  // Closed by hand after 0.25 s, long before a five-second limit could explain its end.
  ropefall::Loading::Close();
  h.StepSeconds(0.25);
  EXPECT_TRUE(LoadingItem::Instances().empty());
}

TEST_F(OverlayTest, ThreeNotificationsEnterOneAfterTheOtherAndAtMostTwoShow) {
  eng::GameObject* templ = Template("Bar");
  auto* item = templ->AddComponent<NotifyBarItem>();
  item->cv = templ->GetComponent<eng::CanvasGroup>();
  item->content = templ->GetComponent<eng::RectTransform>();
  auto* bar = eng::GameObject::Create("NotifyBar")->AddComponent<ropefall::NotifyBar>();
  bar->notifyTemplate = item;
  bar->parentNotify = ui.Root()->GetTransform();

  // All three are sent before the first frame, so the bar itself has to space them out.
  for (const char* text : {"one", "two", "three"}) ropefall::NotifyBar::ShowNotify({"", text, {}});
  // Heights of the live bars in the order the bar holds them, skipping entries whose object is
  // gone. Call it again after stepping, as it returns a snapshot.
  auto ys = [&] {
    std::vector<float> out;
    for (const auto& i : bar->Shown())
      if (i) out.push_back(i->content->AnchoredPosition().y);
    return out;
  };
  h.StepSeconds(0.3);
  EXPECT_EQ(ys(), std::vector<float>{-150});
  EXPECT_FLOAT_EQ(bar->Shown()[0]->content->AnchoredPosition().x, 0) << "slid in";
  // Now 0.55 s in: the second bar takes the entry place at -150 and the first has moved up to 60.
  h.StepSeconds(0.25);
  EXPECT_EQ(ys(), (std::vector<float>{60, -150})) << "the first moved up as the second entered";
  h.StepSeconds(0.3);
  ASSERT_EQ(ys().size(), 2u) << "the first left when the third entered";
  // The same heights as before but for other bars: at 0.85 s the second stands at 60 and the third
  // at -150.
  EXPECT_EQ(ys(), (std::vector<float>{60, -150}));
}

TEST_F(OverlayTest, TheLongCurtainClosesWaitsForTheLoadAndOpensInOrder) {
  eng::GameObject* go = ui.Box("Curtain", {1080, 1920});
  auto* anim = go->AddComponent<ropefall::LoadingAnimation>();
  // Two halves of 540 fill the width of 1080. The left one rests at 0 when closed and at -960 when
  // open.
  anim->leftTrs = ui.Box("Left", {540, 1920}, {}, go)->GetComponent<eng::RectTransform>();
  anim->rightTrs = ui.Box("Right", {540, 1920}, {}, go)->GetComponent<eng::RectTransform>();
  anim->clockCircleIm = ui.Box("Ring", {100, 100}, {}, go)->GetComponent<eng::Image>();
  auto* screen = eng::GameObject::Create("LoadingScreen")->AddComponent<ropefall::LoadingScreen>();
  screen->animItem = anim;
  std::vector<std::string> order;
  // Read by the completion function through a reference. While it is false the curtain stays
  // closed, however long the clock runs.
  bool loaded = false;
  // The callbacks are set before StartShowLongTime, at the end of the chain, because the first of
  // them belongs to the start. They refer to locals, so the curtain has to finish within the test.
  screen->Open()
      ->SetStartShowCallBack([&] { order.push_back("start"); })
      ->SetOnHideScreenCallBack([&] { order.push_back("hidden"); })
      ->SetStartHideLoadingCallBack([&] { order.push_back("opening"); })
      ->SetCompleteLoadingCallBack([&] { order.push_back("done"); })
      ->SetFuncComplete([&] { return loaded; })
      ->StartShowLongTime();
  EXPECT_FLOAT_EQ(anim->leftTrs->AnchoredPosition().x, -960) << "the doors start open";
  h.StepSeconds(3);
  // After 3 s the doors have closed but the load is still pending, so neither of the opening
  // callbacks may have run.
  EXPECT_EQ(order, (std::vector<std::string>{"start", "hidden"}));
  EXPECT_NEAR(anim->leftTrs->AnchoredPosition().x, 0, 1e-3f) << "closed";
  EXPECT_NEAR(anim->clockCircleIm->FillAmount(), 0, 1e-3f);
  loaded = true;
  h.StepSeconds(3);
  EXPECT_EQ(order, (std::vector<std::string>{"start", "hidden", "opening", "done"}));
  EXPECT_NEAR(anim->leftTrs->AnchoredPosition().x, -960, 1e-3f);
  // Switching the curtain off matters as well as opening it, since an open but active curtain
  // would still lie over the canvas.
  EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace
}  // namespace uitest
